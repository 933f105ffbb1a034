#include "ChavesIdentificacao.h"

#include "AlteracaoEsquema.h"

#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"

namespace kelpa {

namespace {

ChaveIdentificacao chave(const char *tabela, std::initializer_list<const char *> colunas, bool comIndice = true)
{
    ChaveIdentificacao c;
    c.tabela = QString::fromLatin1(tabela);
    for (const char *coluna : colunas)
        c.colunas << QString::fromLatin1(coluna);
    if (comIndice)
        c.indice = QStringLiteral("UK_") + c.tabela;
    return c;
}

// SELECT the key columns and how many rows share them, only where more than one does.
// Names are program constants, checked before they reach the text.
QString consultaRepetidas(const ChaveIdentificacao &chave, bool porOperadora)
{
    QStringList colunas;
    QStringList preenchidas;
    for (const QString &c : chave.colunas) {
        colunas << AlteracaoEsquema::identificador(c);
        preenchidas << c + QStringLiteral(" IS NOT NULL");
    }
    if (porOperadora)
        preenchidas.prepend(QStringLiteral("CD_OPER = :CDOPER"));
    const QString lista = colunas.join(QStringLiteral(", "));
    return QStringLiteral("SELECT %1, COUNT(*) AS QT_LINHAS FROM %2 WHERE %3 GROUP BY %1 HAVING COUNT(*) > 1 ORDER BY %1")
        .arg(lista, AlteracaoEsquema::identificador(chave.tabela), preenchidas.join(QStringLiteral(" AND ")));
}

bool tabelaExiste(const QSqlDatabase &db, const QString &tabela)
{
    // Every engine answers a plain select on a table it has; the error of a missing
    // one is the only one expected here.
    try {
        Consulta(db, QStringLiteral("SELECT 1 FROM %1 WHERE 1 = 0").arg(AlteracaoEsquema::identificador(tabela))).executar();
        return true;
    } catch (const ErroBanco &) {
        return false;
    }
}

} // namespace

const QList<ChaveIdentificacao> &ChavesIdentificacao::chaves()
{
    static const QList<ChaveIdentificacao> lista = {
        chave("OPERADORAS", {"CD_OPER"}),
        chave("PESSOAS", {"CD_OPER", "ID_PSOA"}),
        chave("DADOSPESSOAS", {"CD_OPER", "ID_PSOA", "DT_INIC_VIGN"}),
        chave("TELEFONESPESSOAS", {"CD_OPER", "DT_INIC_VIGN", "ID_PSOA", "NR_SEQL_TELF"}),
        chave("CADASTRO", {"CD_OPER", "DT_INIC_VIGN", "ID_PSOA"}),
        chave("DADOSBASICOS", {"CD_OPER", "DT_INIC_VIGN"}),
        chave("RESPONSAVEIS", {"CD_OPER", "DT_INIC_VIGN", "ID_RPSV"}),
        chave("QUADROADMINISTRADORES", {"CD_OPER", "DT_INIC_VIGN"}),
        chave("ADMINISTRADORES", {"CD_OPER", "DT_INIC_VIGN", "ID_PSOA", "SQ_PSOA"}),
        chave("DIRETORRELACOES", {"CD_OPER", "DT_INIC_VIGN", "ID_PSOA"}),
        chave("QUADROPARTICIPACOES", {"CD_OPER", "DT_INIC_VIGN"}),
        chave("PARTICIPACOES", {"CD_OPER", "DT_INIC_VIGN", "NR_SEQL_PART"}),
        chave("QUADROPARTICIPADAS", {"CD_OPER", "DT_INIC_VIGN"}),
        chave("PARTICIPADAS", {"CD_OPER", "DT_INIC_VIGN", "NR_SEQL_PTPD"}),
        chave("QUADRODEPENDENCIAS", {"CD_OPER", "DT_INIC_VIGN"}),
        chave("DEPENDENCIAS", {"CD_OPER", "DT_INIC_VIGN", "ID_PSOA"}),
        chave("RL_MUNICIPIO_ATUACAO_OPERADORA", {"CD_OPER", "DT_INIC_VIGN", "ID_PSOA", "ID_MUNC"}),
        chave("ATIVOS", {"CD_OPER", "CD_SEQ_ATIVO"}),
        chave("IMOVEIS", {"CD_OPER", "CD_SEQ_ATIVO"}),
        chave("ATIVOS_VINCULADOS", {"CD_OPER", "DT_INIC_VIGN", "CD_SEQ_ATIVO"}),
        chave("QUADRORECEITASDESPESASUF", {"CD_OPER", "DT_INIC_VIGN"}),
        chave("RECEITASDESPESASUF", {"CD_OPER", "DT_INIC_VIGN", "CD_UF"}),
        chave("DESPESAS_COMERC_VALOR", {"CD_OPER", "DT_INIC_VIGN", "ID_TIPO_PLANO", "DT_INIC_VIGN_DESP", "CD_DESPESA"}),
        chave("PLANOCONTASVALOR", {"CD_OPER", "DT_INIC_VIGN", "ID_TIPO_PLANO", "DT_INIC_VIGN_PLANO", "CD_CONTA_REFERENCIA"}),
        chave("PROVISOESTECNICAS", {"CD_OPER", "DT_INIC_VIGN"}),
        chave("DADOSGERENCIAIS", {"CD_OPER", "DT_INIC_VIGN"}),
        chave("SaldoAcumuladoTrimestre", {"CD_OPER", "NR_ANO", "NR_TRIMESTRE", "CD_ITEM_SALDO"}),
        chave("SaldoAcumuladoAno", {"CD_OPER", "NR_ANO"}),
        // Findings: two stations validating the operator at once take their numbers under it.
        chave("VALIDACAO", {"CD_OPER", "NR_VLDC_SEQL"}),
        // Kept by their named primary keys; listed so that a database whose key an
        // interrupted upgrade left missing still has its repeated rows found.
        chave("TB_FluxoCaixaValor", {"CD_OPER", "DT_INIC_VIGN", "CD_FLUXO_CAIXA", "DT_INIC_VIGN_FLUXO_CAIXA"}, false),
        chave("TB_IdadeSaldoValor", {"CD_OPER", "DT_INIC_VIGN", "CD_IDADE_SALDO", "DT_INIC_VIGN_IDADE_SALDO"}, false),
    };
    return lista;
}

QList<Duplicidade> ChavesIdentificacao::duplicidades(const QSqlDatabase &db, const QString &codOper)
{
    QList<Duplicidade> encontradas;
    for (const ChaveIdentificacao &c : chaves()) {
        if (!tabelaExiste(db, c.tabela))
            continue;
        Consulta q(db, consultaRepetidas(c, true));
        q.bind(QStringLiteral(":CDOPER"), codOper);
        q.executar();
        while (q.proxima()) {
            Duplicidade d{c.tabela, c.colunas, {}, q.inteiro(QStringLiteral("QT_LINHAS"))};
            for (int i = 0; i < c.colunas.size(); ++i)
                d.valores << q.valor(i).toString();
            encontradas << d;
        }
    }
    return encontradas;
}

QString ChavesIdentificacao::avisoLinhasRepetidas(const QString &codOper)
{
    return QStringLiteral("Há registros repetidos nos dados desta operadora. Nenhum foi apagado.\r"
                          "Para listá-los, use o comando:\rkelpa-cli check --operator %1")
        .arg(codOper);
}

bool ChavesIdentificacao::temDuplicidade(const QSqlDatabase &db, const ChaveIdentificacao &chave)
{
    return Consulta(db, consultaRepetidas(chave, false)).primeira();
}

QStringList ChavesIdentificacao::garantirIndices(const QSqlDatabase &db, AlteracaoEsquema &alteracao)
{
    QStringList semIndice;
    for (const ChaveIdentificacao &c : chaves()) {
        if (c.indice.isEmpty() || !alteracao.TabelaExiste(c.tabela) || alteracao.indiceExiste(c.tabela, c.indice))
            continue;
        // The look for repeated rows and the index in one transaction: no row of
        // another station can slip in between.
        try {
            Transacao transacao(db);
            if (temDuplicidade(db, c)) {
                semIndice << c.tabela;
                continue;
            }
            QStringList colunas;
            for (const QString &coluna : c.colunas)
                colunas << AlteracaoEsquema::identificador(coluna);
            executarSql(db, QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                                .arg(AlteracaoEsquema::identificador(c.indice), AlteracaoEsquema::identificador(c.tabela),
                                     AlteracaoEsquema::JuntaLista(colunas)));
            transacao.confirmar();
        } catch (const ErroBanco &) {
            // A repeated row written by another station after the look: the table is
            // left as it is and gets its index once it is clean. Anything else stops.
            if (!temDuplicidade(db, c))
                throw;
            semIndice << c.tabela;
        }
    }
    return semIndice;
}

} // namespace kelpa
