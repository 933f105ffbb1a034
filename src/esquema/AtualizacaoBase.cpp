/*
 * Brings the schema of a database up to date in a fixed order, then hands over to the data
 * migration. `executar` creates one Migracao, whose LeVersao reads the recorded version for the
 * 3.0.x and 4.0.0 steps. It then adds the import and quadro-version tables whatever the version,
 * ensures the unique indexes, and last calls `Migra`, which writes the new version. Each step
 * tests for existence before it creates anything, so a rerun after a failure repeats only what is
 * missing. A table that comes with a key is created and keyed inside one Transacao, confirmed only
 * after both.
 */
#include "AtualizacaoBase.h"

#include "AlteracaoEsquema.h"
#include "ChavesIdentificacao.h"
#include "ComparacaoVersao.h"
#include "Migracao.h"
#include "TabelasVersao4.h"

#include "app/banco/DriverBanco.h"
#include "app/banco/Transacao.h"
#include "plataforma/PontoParada.h"

namespace kelpa {

namespace {

using Colunas = QList<DefinicaoColuna>;

// A TEXTO column with its size: texto("CD_OPER", 6) gives {"CD_OPER", "TEXTO", 6}.
DefinicaoColuna texto(const char *nome, int tamanho)
{
    return {QString::fromLatin1(nome), QStringLiteral("TEXTO"), tamanho};
}

// A column of a type that takes no size, so the size is always 0.
DefinicaoColuna coluna(const char *nome, const char *tipo)
{
    return {QString::fromLatin1(nome), QString::fromLatin1(tipo), 0};
}

// A table that already exists is kept as it is, with its rows, even if its columns differ from the
// list given.
void criaSeFaltar(AlteracaoEsquema &alteracao, const QString &tabela, const Colunas &colunas)
{
    if (!alteracao.TabelaExiste(tabela))
        alteracao.CriaTabela(tabela, colunas);
}

} // namespace

AtualizacaoBase::Resultado AtualizacaoBase::executar(const QSqlDatabase &db)
{
    // The schema changes come from the driver of the connection's engine.
    const auto alteracao = DriverBanco::de(db).alteracaoEsquema(db);
    return executar(db, *alteracao);
}

AtualizacaoBase::Resultado AtualizacaoBase::executar(const QSqlDatabase &db, AlteracaoEsquema &alteracao)
{
    Resultado resultado;
    // Shared by the version steps and the final `Migra`: `Migra` decides its data steps by the
    // version that LeVersao stored here during the steps below.
    Migracao migracao(db);
    resultado.baseAtualizada = AtualizaVersao3(alteracao, migracao);
    AtualizaVersao4(alteracao, migracao);
    atualizaImportacao(alteracao, db);
    AtualizaVersoesQuadros(alteracao, db);
    // Runs after every table has been created, so a table made on this run, such as
    // SaldoAcumuladoTrimestre, gets its unique index on the same run.
    resultado.tabelasSemIndice = ChavesIdentificacao::garantirIndices(db, alteracao);
    // Last, because it records the program's version: run earlier, the steps above would read the
    // new version and skip their changes.
    migracao.Migra();
    return resultado;
}

bool AtualizacaoBase::AtualizaVersao3(AlteracaoEsquema &alteracao, Migracao &migracao)
{
    const QString versao = migracao.LeVersao();
    // While CONSTS lacks VersaoKelpa, the read fails and gives an empty version, so the steps go
    // on. A database at 3.0.4 passes this test, matches neither branch below, and still returns
    // true.
    if (alteracao.ColunaExiste(QStringLiteral("VersaoKelpa"), QStringLiteral("CONSTS"))
        && !VersaoAnterior(versao, QStringLiteral("3.1.0")))
        return false;

    // The 3.0.0 branch creates RL_Municipio_Atuacao_operadora already holding LG_ALTR_TRAM, so
    // only databases from 3.0.0 up to 3.0.2 need the column added below.
    if (VersaoAnterior(versao, QStringLiteral("3.0.0"))) {
        criaSeFaltar(alteracao, QStringLiteral("SaldoAcumuladoTrimestre"),
                     {texto("CD_OPER", 6), texto("CD_ITEM_SALDO", 2), coluna("DT_INIC_VIGN_SALDO", "DATA"),
                      coluna("NR_ANO", "INTEIRO"), coluna("NR_TRIMESTRE", "INTEIRO"), coluna("VL_ITEM_SALDO", "DUPLO"),
                      texto("LG_ALTR_TRAM", 1)});
        criaSeFaltar(alteracao, QStringLiteral("SaldoAcumuladoAno"),
                     {texto("CD_OPER", 6), coluna("NR_ANO", "INTEIRO"), coluna("VL_SALDO_FINAL_ANO", "DUPLO"),
                      texto("LG_ALTR_TRAM", 1)});
        criaSeFaltar(alteracao, QStringLiteral("RL_Municipio_Atuacao_operadora"),
                     {texto("CD_OPER", 6), coluna("DT_INIC_VIGN", "DATA"), coluna("ID_PSOA", "INTEIRO"),
                      coluna("ID_MUNC", "INTEIRO"), texto("LG_ALTR_TRAM", 1)});
        criaSeFaltar(alteracao, QStringLiteral("TP_ItemSaldo"),
                     {texto("CD_ITEM_SALDO", 2), coluna("DT_INIC_VIGN_SALDO", "DATA"), texto("DE_ITEM_SALDO", 50),
                      texto("TP_SINAL_ITEM", 1), coluna("DE_HINT_SALDO", "MEMORANDO")});

        alteracao.ConverteParaFloat(QStringLiteral("QT_ACAO"), QStringLiteral("Participacoes"));
        alteracao.ConverteParaFloat(QStringLiteral("QT_ACAO"), QStringLiteral("Participadas"));
        alteracao.ConverteParaFloat(QStringLiteral("QT_TOTL_ACAO_PTPD"), QStringLiteral("Participadas"));
        alteracao.ConverteParaFloat(QStringLiteral("QT_TOTL_ACAO_OPER"), QStringLiteral("QuadroParticipacoes"));

        const QString administradores = QStringLiteral("ADMINISTRADORES");
        alteracao.AdicionaColuna(QStringLiteral("LG_RESPONSAVEL_TECNICO"), administradores, QStringLiteral("TEXTO"), 1);
        alteracao.AdicionaColuna(QStringLiteral("LG_TIPO_RESPONSAVEL_TECNICO"), administradores, QStringLiteral("TEXTO"), 1);
        alteracao.AdicionaColuna(QStringLiteral("CD_CRM_CRO"), administradores, QStringLiteral("TEXTO"), 15);
        // These two columns are the ones registraVersao later fills, and the early return above
        // tests for VersaoKelpa.
        alteracao.AdicionaColuna(QStringLiteral("VersaoKelpa"), QStringLiteral("CONSTS"), QStringLiteral("TEXTO"), 255);
        alteracao.AdicionaColuna(QStringLiteral("DtVersaoKelpa"), QStringLiteral("CONSTS"), QStringLiteral("DATA"), 0);
        alteracao.AdicionaColuna(QStringLiteral("QT_FUNC"), QStringLiteral("DadosGerenciais"), QStringLiteral("INTEIRO"), 0);
        for (const char *provisao : {"VL_PROV_REMISSAO", "VL_PROV_REM_CURTO", "VL_PROV_REM_LONGO", "VL_PROV_REM_OUTRAS"})
            alteracao.AdicionaColuna(QString::fromLatin1(provisao), QStringLiteral("ProvisoesTecnicas"),
                                     QStringLiteral("DUPLO"), 0);
    } else if (VersaoAnterior(versao, QStringLiteral("3.0.2"))) {
        alteracao.AdicionaColuna(QStringLiteral("LG_ALTR_TRAM"), QStringLiteral("RL_Municipio_Atuacao_operadora"),
                                 QStringLiteral("TEXTO"), 1);
    }
    return true;
}

void AtualizacaoBase::AtualizaVersao4(AlteracaoEsquema &alteracao, Migracao &migracao)
{
    // Runs before the version test, so a database already recorded at 4.0.0 or later still gets
    // the keys an interrupted run left out.
    completaChavesVersao4(alteracao, migracao.db());
    // Read again because AtualizaVersao3 may have just added the VersaoKelpa column.
    const QString versao = migracao.LeVersao();
    if (!VersaoAnterior(versao, QStringLiteral("4.0.0")))
        return;
    for (const TabelaVersao4 &tabela : TabelasVersao4()) {
        // An existing table is skipped whole; any keys it lacks are added by
        // completaChavesVersao4.
        if (alteracao.TabelaExiste(tabela.nome))
            continue;
        // A table and its keys come together or not at all: a run stopped in
        // between (a kill, a full disk) must not leave a table that the next run
        // would take as done.
        Transacao transacao(migracao.db());
        alteracao.CriaTabela(tabela.nome, tabela.colunas);
        PontoParada::passo("atualizacao-tabela-criada");
        for (const RestricaoTabela &r : tabela.restricoes)
            alteracao.AdicionaRestricao(r.tabela, r.tipo, r.nome, r.tabelaReferida, r.colunasReferidas, r.colunas);
        transacao.confirmar();
    }
    // Reached only for a database older than 4.0.0. MEMORANDO takes no size, so the default size
    // of 0 is used.
    if (alteracao.TabelaExiste(QStringLiteral("Validacao")))
        alteracao.AlteraTipoColuna(QStringLiteral("DE_VLDC_TEXT_UM"), QStringLiteral("Validacao"),
                                   QStringLiteral("MEMORANDO"));
}

void AtualizacaoBase::completaChavesVersao4(AlteracaoEsquema &alteracao, const QSqlDatabase &db)
{
    // Earlier versions created these tables and added their keys in separate steps,
    // so an interrupted upgrade could leave a table without them, and the version
    // recorded afterwards. Each key added here is one step of its own.
    for (const TabelaVersao4 &tabela : TabelasVersao4()) {
        for (const RestricaoTabela &r : tabela.restricoes) {
            // A key is skipped when its table is missing or its referred table is missing. An
            // empty referred table means the key refers to none, as a primary key. A key that
            // restricaoExiste already finds is skipped too.
            if (!alteracao.TabelaExiste(r.tabela)
                || (!r.tabelaReferida.isEmpty() && !alteracao.TabelaExiste(r.tabelaReferida))
                || alteracao.restricaoExiste(r.tabela, r.tipo, r.nome, r.tabelaReferida))
                continue;
            // Repeated rows would make the key fail and the database stop opening; it
            // keeps working without the key, and `check` lists the rows to clean.
            if (r.tipo == AlteracaoEsquema::chavePrimaria()
                && ChavesIdentificacao::temDuplicidade(db, {r.tabela, r.colunas, {}}))
                continue;
            // Each key is added on its own, outside any transaction. A failure throws, and the
            // keys added before it stay.
            alteracao.AdicionaRestricao(r.tabela, r.tipo, r.nome, r.tabelaReferida, r.colunasReferidas, r.colunas);
        }
    }
}

void AtualizacaoBase::atualizaImportacao(AlteracaoEsquema &alteracao, const QSqlDatabase &db)
{
    // Whatever the version: these tables came after the numbered versions, and a
    // database may meet the program that brings them at any version. Each table comes
    // with its key in one transaction, so a stopped run never leaves one without it.
    const QString mapa = QStringLiteral("TB_MAPA_IMPORTACAO");
    // Tested by existence, not by version.
    if (!alteracao.TabelaExiste(mapa)) {
        Transacao transacao(db);
        alteracao.CriaTabela(mapa, {texto("CD_OPER", 6), texto("CD_CONTA_ORIGEM", 60), texto("LG_PREFIXO", 1),
                                    texto("CD_CONTA_REFERENCIA", 20)});
        // One mapping per operator, source account and prefix flag. The key is named
        // "TB_MAPA_IMPORTACAO_PK". The empty referred table and columns mark it as referring to
        // nothing.
        alteracao.AdicionaRestricao(mapa, AlteracaoEsquema::chavePrimaria(), mapa + QStringLiteral("_PK"), {}, {},
                                    {QStringLiteral("CD_OPER"), QStringLiteral("CD_CONTA_ORIGEM"), QStringLiteral("LG_PREFIXO")});
        transacao.confirmar();
    }
    const QString opcoes = QStringLiteral("TB_OPCOES_IMPORTACAO");
    if (!alteracao.TabelaExiste(opcoes)) {
        Transacao transacao(db);
        alteracao.CriaTabela(opcoes, {texto("CD_OPER", 6), texto("TX_OPCOES_CSV", 255)});
        // One row of CSV options per operator.
        alteracao.AdicionaRestricao(opcoes, AlteracaoEsquema::chavePrimaria(), opcoes + QStringLiteral("_PK"), {}, {},
                                    {QStringLiteral("CD_OPER")});
        transacao.confirmar();
    }
}

void AtualizacaoBase::AtualizaVersoesQuadros(AlteracaoEsquema &alteracao, const QSqlDatabase &db)
{
    // Whatever the version, as the import's tables: the key comes with the table.
    const QString versoes = QStringLiteral("TB_VERSAO_QUADRO");
    // An existing table is left untouched, including one that lacks its key.
    if (alteracao.TabelaExiste(versoes))
        return;
    Transacao transacao(db);
    alteracao.CriaTabela(versoes, {texto("CD_OPER", 6), texto("CD_QUADRO", 40), texto("DE_CHAVE", 40), coluna("NR_VERSAO", "INTEIRO"),
                                   texto("NM_ESTACAO", 100), texto("DT_GRAVACAO", 19)});
    // One version row per operator, quadro and key. NR_VERSAO, the station and the time of the
    // save stay outside the key, so a new save updates that row rather than adding another.
    alteracao.AdicionaRestricao(versoes, AlteracaoEsquema::chavePrimaria(), versoes + QStringLiteral("_PK"), {}, {},
                                {QStringLiteral("CD_OPER"), QStringLiteral("CD_QUADRO"), QStringLiteral("DE_CHAVE")});
    transacao.confirmar();
}

} // namespace kelpa
