/*
 * Moves one operator's quarter of a quadro between the screen and two tables: a code table kept in
 * versions, and an amounts table keyed by operator, quarter, line code and version. The caller
 * picks a version with versaoVigente, walks its lines with lerLinhas and loads the amounts with
 * lerValores, which keeps them in m_lidos as the baseline. gravar checks the stored amounts
 * against that baseline, then writes only the changed rows in one transaction.
 */
#include "ValoresVersionados.h"

#include "app/Utilitarios.h"
#include "app/banco/Consulta.h"
#include "app/banco/Transacao.h"

namespace kelpa {

// m_versaoQuadro is built from m_db, m_codOper and m_tabela, so those members must stay declared,
// and so initialised, before it.
ValoresVersionados::ValoresVersionados(const TabelaVersionada &tabela, QSqlDatabase db, QString codOper, QDate trimestre)
    : m_tabela(tabela)
    , m_db(std::move(db))
    , m_codOper(std::move(codOper))
    , m_trimestre(trimestre)
    , m_versaoQuadro(m_db, m_codOper, QString(m_tabela.tabelaValores))
{
}

QDate ValoresVersionados::versaoVigente() const
{
    // Takes the latest version date not after the quarter: with versions starting on days D1 < D2,
    // a quarter between them gets D1 and one on or after D2 gets D2.
    Consulta versao(m_db, QStringLiteral("SELECT MAX(%1) AS VERSAO FROM %2 WHERE %1 <= :DTVIGN")
                              .arg(m_tabela.colunaVersao, m_tabela.tabelaLinhas));
    versao.bind(QStringLiteral(":DTVIGN"), m_trimestre);
    return versao.primeira() ? versao.data(QStringLiteral("VERSAO")) : QDate();
}

void ValoresVersionados::lerLinhas(const QDate &versao, const std::function<void(const Consulta &)> &linha) const
{
    Consulta linhas(m_db, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = :VERSAO ORDER BY %1")
                              .arg(m_tabela.colunaCodigo, m_tabela.colunasLinha, m_tabela.tabelaLinhas,
                                   m_tabela.colunaVersao));
    linhas.bind(QStringLiteral(":VERSAO"), versao);
    linhas.executar();
    while (linhas.proxima())
        linha(linhas);
}

QHash<QString, Moeda> ValoresVersionados::lerValores(const QDate &versao) const
{
    m_versaoQuadro.lembrar(VersaoQuadro::chave(m_trimestre));
    // Reading again replaces the baseline that gravar compares against.
    m_lidos = valoresGravados(versao);
    return m_lidos;
}

QHash<QString, Moeda> ValoresVersionados::valoresGravados(const QDate &versao) const
{
    Consulta valores(m_db, QStringLiteral("SELECT %1, %2 FROM %3 WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN "
                                          "AND %4 = :VERSAO")
                               .arg(m_tabela.colunaCodigo, m_tabela.colunaValor, m_tabela.tabelaValores,
                                    m_tabela.colunaVersao));
    valores.bind(QStringLiteral(":CDOPER"), m_codOper)
        .bind(QStringLiteral(":DTVIGN"), m_trimestre)
        .bind(QStringLiteral(":VERSAO"), versao);
    valores.executar();
    QHash<QString, Moeda> lidos;
    while (valores.proxima())
        lidos.insert(valores.texto(m_tabela.colunaCodigo), Moeda::doBanco(valores.valor(m_tabela.colunaValor)));
    return lidos;
}

void ValoresVersionados::gravar(const QDate &versao, const QList<QPair<QString, Moeda>> &valores) const
{
    // An exception from conferir or from any write leaves the function before confirmar and
    // aceitar, so neither runs unless every row was written.
    Transacao transacao(m_db);
    m_versaoQuadro.conferir(VersaoQuadro::chave(m_trimestre), [&] {
        QStringList codigos;
        // The callback lists, sorted, the codes whose stored amount now differs from m_lidos: read
        // {A: 10} and now stored {A: 12, B: 5} gives [A, B], B being compared with a default
        // Moeda. Codes that were read but are no longer stored are not listed.
        const QHash<QString, Moeda> agora = valoresGravados(versao);
        for (auto it = agora.cbegin(); it != agora.cend(); ++it)
            if (m_lidos.value(it.key()) != it.value())
                codigos << it.key();
        codigos.sort();
        return codigos;
    });
    const QString chave = QStringLiteral("WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND %1 = :CODIGO AND %2 = :VERSAO")
                              .arg(m_tabela.colunaCodigo, m_tabela.colunaVersao);
    Consulta estado(m_db, QStringLiteral("SELECT LG_ALTR_TRAM, %1 FROM %2 %3").arg(m_tabela.colunaValor, m_tabela.tabelaValores, chave));
    Consulta atualiza(m_db, QStringLiteral("UPDATE %1 SET %2 = :VALOR, LG_ALTR_TRAM = :ESTADO %3")
                                .arg(m_tabela.tabelaValores, m_tabela.colunaValor, chave));
    Consulta insere(m_db, QStringLiteral("INSERT INTO %1 (CD_OPER, DT_INIC_VIGN, %2, %3, %4, LG_ALTR_TRAM) "
                                         "VALUES (:CDOPER, :DTVIGN, :CODIGO, :VERSAO, :VALOR, 'N')")
                              .arg(m_tabela.tabelaValores, m_tabela.colunaCodigo, m_tabela.colunaVersao, m_tabela.colunaValor));
    for (const auto &[codigo, valor] : valores) {
        // estado is reused for every amount, with its four keys rebound each time.
        estado.bind(QStringLiteral(":CDOPER"), m_codOper)
            .bind(QStringLiteral(":DTVIGN"), m_trimestre)
            .bind(QStringLiteral(":CODIGO"), codigo)
            .bind(QStringLiteral(":VERSAO"), versao);
        const bool existe = estado.primeira();
        // A row that already holds this amount is skipped and keeps its LG_ALTR_TRAM; a row whose
        // amount is null is rewritten.
        if (existe && !estado.nulo(m_tabela.colunaValor) && Moeda::doBanco(estado.valor(m_tabela.colunaValor)) == valor)
            continue;
        // Existing rows are updated with a state that EstadoTransmissaoAoGravar derives from their
        // current LG_ALTR_TRAM; new rows are inserted with 'N'. Only the update takes :ESTADO.
        Consulta &escrita = existe ? atualiza : insere;
        if (existe)
            atualiza.bind(QStringLiteral(":ESTADO"), EstadoTransmissaoAoGravar(estado.texto(QStringLiteral("LG_ALTR_TRAM"))));
        escrita.bind(QStringLiteral(":CDOPER"), m_codOper)
            .bind(QStringLiteral(":DTVIGN"), m_trimestre)
            .bind(QStringLiteral(":CODIGO"), codigo)
            .bind(QStringLiteral(":VERSAO"), versao)
            .bind(QStringLiteral(":VALOR"), valor.paraBanco())
            .executar();
    }
    transacao.confirmar();
    m_versaoQuadro.aceitar();
}

} // namespace kelpa
