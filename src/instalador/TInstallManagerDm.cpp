/*
 * Carries out the database side of an update, working on two databases: the user's and the new
 * version's. Each is opened on first use through usuario() and nova() and held in a ConexaoBanco
 * until CloseDatabases. NeedsDataCleanup and DeleteData2007 check and remove data dated from
 * m_dataPlano onward. UpdateSchema adds the version-4 tables and records the keys of the tables it
 * creates in TA_ConstraintKelpa. UpdateDatabase merges the fixed tables of the new database into
 * the user's, and RebuildConsts copies the new version stamp. The first call to nova() reads the
 * user's first operator code, and UpdateDatabase later decides from it whether to add the insurer
 * domains.
 */
#include "TInstallManagerDm.h"

#include "app/banco/ConexaoBanco.h"
#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"
#include "app/banco/DriverBanco.h"
#include "esquema/AlteracaoEsquema.h"
#include "esquema/AtualizacaoBase.h"
#include "esquema/TabelasVersao4.h"

#include <QHash>
#include <QSqlRecord>

namespace kelpa {

namespace {

// Name of the version table, shared by versaoBaseUsuario and RebuildConsts.
const QString consts = QStringLiteral("Consts");

// Each entry gives a column name, an abstract type name and a size; only the text column carries a
// size (255).
QList<DefinicaoColuna> colunasConsts()
{
    return {{QStringLiteral("cntVersaoEsquema"), QStringLiteral("REAL"), 0},
            {QStringLiteral("cntVersaoTabelasFixas"), QStringLiteral("REAL"), 0},
            {QStringLiteral("cntVersaoExecutavel"), QStringLiteral("REAL"), 0},
            {QStringLiteral("DtVersaoKelpa"), QStringLiteral("DATA"), 0},
            {QStringLiteral("cntUltimoComando"), QStringLiteral("REAL"), 0},
            {QStringLiteral("cntVersaoCompilacao"), QStringLiteral("REAL"), 0},
            {QStringLiteral("VersaoKelpa"), QStringLiteral("TEXTO"), 255}};
}

// Columns of TA_ConstraintKelpa, where each key this update adds or takes over is recorded by
// ConstraintName; restricaoRegistrada looks rows up by that name.
QList<DefinicaoColuna> colunasRegistro()
{
    return {{QStringLiteral("ConstraintID"), QStringLiteral("AUTOINCREMENT"), 0},
            {QStringLiteral("ConstraintName"), QStringLiteral("TEXTO"), 80},
            {QStringLiteral("ConstraintTableName"), QStringLiteral("TEXTO"), 80},
            {QStringLiteral("DT_Create"), QStringLiteral("DATA"), 0},
            {QStringLiteral("ConstraintColunmName"), QStringLiteral("TEXTO"), 255},
            {QStringLiteral("ReferenciaTableName"), QStringLiteral("TEXTO"), 80},
            {QStringLiteral("ReferenciaColunmName"), QStringLiteral("TEXTO"), 255}};
}

// A fixed table the update brings: its key, the columns a row already present
// receives, and the rows taken (all, or one chart-of-accounts version).
struct TabelaFixa {
    // Table name, passed through AlteracaoEsquema::identificador before it is used in SQL.
    QString nome;
    // Columns whose values together identify a row; equal keys decide between updating a row and
    // inserting one.
    QStringList chave;
    // Columns overwritten in a row the user already has; when this is empty, existing rows are
    // left as they are.
    QStringList atualizadas;
    // When true, only source rows whose DT_INIC_VIGN_PLANO equals m_dataPlano are read.
    bool somenteVersaoPlano = false;
};

// ListaOperadoras has no updated columns, so it only gains operators whose CD_OPER is new;
// TB_PlanoContas takes only the rows of m_dataPlano.
QList<TabelaFixa> tabelasFixas()
{
    return {{QStringLiteral("TA_FLUXOCAIXA"),
             {QStringLiteral("CD_FLUXO_CAIXA"), QStringLiteral("DT_INIC_VIGN_FLUXO_CAIXA")},
             {QStringLiteral("DE_HINT_CONTA_FLUXO_CAIXA")}},
            {QStringLiteral("TA_IdadeSaldo"),
             {QStringLiteral("CD_IDADE_SALDO"), QStringLiteral("DT_INIC_VIGN_IDADE_SALDO")},
             {QStringLiteral("DE_HINT_CONTA_IDADE_SALDO")}},
            {QStringLiteral("TB_PlanoContas"),
             {QStringLiteral("ID_TIPO_PLANO"), QStringLiteral("DT_INIC_VIGN_PLANO"), QStringLiteral("CD_CONTA_REFERENCIA")},
             {QStringLiteral("DE_HINT_CONTA_CONTABIL"), QStringLiteral("CD_CONTA_COMPOE")},
             true},
            {QStringLiteral("ListaOperadoras"), {QStringLiteral("CD_OPER")}, {}}};
}

// The table's column names as the database declares them.
QStringList colunasDe(const QSqlDatabase &db, const QString &tabela)
{
    return DriverBanco::de(db).colunas(db, tabela);
}

// Joins the key values with the 0x1f control character, so ("1","23") and ("12","3") give
// different texts. Both the user's rows and the source rows are keyed this way, so they match only
// when toString yields the same text in both databases.
QString chaveDaLinha(const QSqlRecord &registro, const QStringList &chave)
{
    QStringList partes;
    for (const QString &c : chave)
        partes << registro.value(c).toString();
    return partes.join(QChar(0x1f));
}

} // namespace

// Only stores the two paths; no database is opened until usuario() or nova() is first called.
TInstallManagerDm::TInstallManagerDm(QString baseUsuario, QString baseNova)
    : m_baseUsuario(std::move(baseUsuario))
    , m_baseNova(std::move(baseNova))
{
}

TInstallManagerDm::~TInstallManagerDm() = default;

// Becomes the leading text of the ErroBanco that adicionaDominiosSeguradoras throws, with the
// driver's text as detail.
QString TInstallManagerDm::mensagemDominios()
{
    return QStringLiteral(
        "Não foi possível efetuar a atualização dos seguintes domínios: Modalidade, Submodalidade e Natureza Jurídica.");
}

// Opens the database once; later calls keep the same connection.
void TInstallManagerDm::OpenUserDatabase()
{
    if (!m_usuario)
        m_usuario = ConexaoBanco::abrir(m_baseUsuario);
}

// Every access to the user's database goes through here, so any method may be called first.
QSqlDatabase TInstallManagerDm::usuario()
{
    OpenUserDatabase();
    return m_usuario->db();
}

QSqlDatabase TInstallManagerDm::nova()
{
    if (!m_nova) {
        // Whether this is an insurers' database is decided by the list of operators
        // as the user's database had it before the merge brings the new one.
        Consulta q(usuario(), QStringLiteral("SELECT CD_OPER FROM LISTAOPERADORAS LIMIT 1"));
        // Empty when LISTAOPERADORAS has no row; UpdateDatabase then finds no number and adds the
        // insurer domains.
        m_primeiroCodigo = q.primeira() ? q.texto(QStringLiteral("CD_OPER")) : QString();
        m_nova = ConexaoBanco::abrir(m_baseNova);
    }
    return m_nova->db();
}

// Reads the first row of Consts and lets an ErroBanco out when the table or a column is missing.
// An empty table gives " - ". A row with "4.0.1" and 1 January 2007 gives "4.0.1 - 01/01/2007". An
// invalid date leaves the text after " - " empty.
QString TInstallManagerDm::lerVersao()
{
    Consulta q(usuario(), QStringLiteral("SELECT VersaoKelpa, DtVersaoKelpa FROM Consts LIMIT 1"));
    if (!q.primeira())
        return QStringLiteral(" - ");
    const QDate data = q.data(QStringLiteral("DtVersaoKelpa"));
    return q.texto(QStringLiteral("VersaoKelpa")) + QStringLiteral(" - ")
           + (data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

QString TInstallManagerDm::versaoBaseUsuario()
{
    try {
        return lerVersao();
    } catch (const ErroBanco &) {
        // A database that never had its version table (or its version columns).
        const QSqlDatabase db = usuario();
        // garanteTabela makes Consts or adds its missing columns; if the second read still fails,
        // the error reaches the caller.
        DriverBanco::de(db).alteracaoEsquema(db)->garanteTabela(consts, colunasConsts());
        return lerVersao();
    }
}

// Only the first group is read, which is the lowest CD_OPER because of the ORDER BY. When the
// query has no rows, both dates stay invalid and the answer is false on either branch.
bool TInstallManagerDm::NeedsDataCleanup()
{
    Consulta q(usuario(),
               QStringLiteral("SELECT MAX(P.DT_INIC_VIGN) AS DT_INIC_VIGN_LANCAMENTO, "
                              "MAX(P.DT_INIC_VIGN_PLANO) AS DT_INIC_VIGN_PLANO_MAX, P.CD_OPER, "
                              "MIN(C.DT_INIC_VIGN) AS DT_INIC_VIGN_QOR FROM PLANOCONTASVALOR AS P "
                              "INNER JOIN CADASTRO AS C ON P.CD_OPER = C.CD_OPER GROUP BY P.CD_OPER ORDER BY P.CD_OPER"));
    QDate lancamento;
    QDate planoMaximo;
    if (q.primeira()) {
        lancamento = q.data(QStringLiteral("DT_INIC_VIGN_LANCAMENTO"));
        planoMaximo = q.data(QStringLiteral("DT_INIC_VIGN_PLANO_MAX"));
    }
    // A missing date counts as the earliest of all.
    const auto antes = [](const QDate &a, const QDate &b) {
        // An invalid limit has nothing before it, so a missing maximum plan date never marks the
        // data as out of order.
        if (!b.isValid())
            return false;
        return !a.isValid() || a < b;
    };
    // Read without making the version table when it is missing: this runs before the
    // backup, which must hold the database as the user left it.
    QString versao;
    // On failure versao stays empty, so the branch without "4.0.1" is taken.
    try {
        versao = lerVersao();
    } catch (const ErroBanco &) {
    }
    // For a "4.0.1" database, entries must all date from before m_dataPlano. For example, a latest
    // entry of 31 March 2007 against 1 January 2007 is not before it, so cleanup is needed. For
    // other versions, the latest entry must not precede the latest plan date.
    const bool emOrdem = versao.contains(QStringLiteral("4.0.1")) ? antes(lancamento, m_dataPlano)
                                                                   : !antes(lancamento, planoMaximo);
    return !emOrdem;
}

void TInstallManagerDm::DeleteData2007()
{
    const QSqlDatabase db = usuario();
    const auto esquema = DriverBanco::de(db).alteracaoEsquema(db);
    AlteracaoEsquema &alteracao = *esquema;
    Transacao transacao(db);
    for (const char *tabela : {"Ativos_vinculados", "Despesas_comerc_valor", "Planocontasvalor", "Provisoestecnicas",
                               "Quadroreceitasdespesasuf", "Receitasdespesasuf", "Tb_fluxocaixavalor", "Tb_idadesaldovalor"}) {
        const QString nome = QString::fromLatin1(tabela);
        // A database of a version without the table has nothing of 2007 in it.
        if (!alteracao.TabelaExiste(nome))
            continue;
        // Removes every row dated on or after m_dataPlano, so years after it go too.
        Consulta q(db, QStringLiteral("DELETE FROM %1 WHERE DT_INIC_VIGN >= :DATA").arg(AlteracaoEsquema::identificador(nome)));
        q.bind(QStringLiteral(":DATA"), m_dataPlano);
        q.executar();
    }
    // With the default 2007, this deletes the 2007 quarterly sums and the 2006 yearly sum.
    const int ano = m_dataPlano.year();
    if (alteracao.TabelaExiste(QStringLiteral("SaldoAcumuladoTrimestre")))
        Consulta(db, QStringLiteral("DELETE FROM SaldoAcumuladoTrimestre WHERE NR_ANO = :ANO")).bind(QStringLiteral(":ANO"), ano).executar();
    if (alteracao.TabelaExiste(QStringLiteral("SaldoAcumuladoAno")))
        Consulta(db, QStringLiteral("DELETE FROM SaldoAcumuladoAno WHERE NR_ANO = :ANO")).bind(QStringLiteral(":ANO"), ano - 1).executar();
    transacao.confirmar();
}

void TInstallManagerDm::UpdateSchema()
{
    // Opening the new database here reads the first operator code before any change this method
    // makes to the user's database.
    nova();
    const auto esquema = DriverBanco::de(usuario()).alteracaoEsquema(usuario());
    AlteracaoEsquema &alteracao = *esquema;
    // Made first because adicionaRestricao reads and writes it.
    alteracao.garanteTabela(QStringLiteral("TA_ConstraintKelpa"), colunasRegistro());
    // Read once before the loop, so every key is judged by the same version text.
    const QString versao = versaoBaseUsuario();
    for (const TabelaVersao4 &tabela : TabelasVersao4()) {
        // A table that was already there only gains its missing columns; keys are handled only for
        // tables this call creates.
        const bool existia = alteracao.TabelaExiste(tabela.nome);
        alteracao.garanteTabela(tabela.nome, tabela.colunas);
        if (existia)
            continue;
        for (const RestricaoTabela &r : tabela.restricoes)
            adicionaRestricao(alteracao, r, versao);
    }
    if (alteracao.TabelaExiste(QStringLiteral("Validacao")))
        alteracao.AlteraTipoColuna(QStringLiteral("DE_VLDC_TEXT_UM"), QStringLiteral("Validacao"), QStringLiteral("MEMORANDO"));

    // The program's own upgrade and data migration, while the database still carries
    // its old version: once RebuildConsts records the new one, the program takes the
    // database for current at its next connection and would never run the steps of
    // the versions in between (a database from before 3.0.0 would then lack tables
    // the program reads at every connection).
    AtualizacaoBase::executar(usuario(), alteracao);
}

// For a 4.0.0 database, the key is first copied into the registry from the new database. It is
// then found there and not added again, unless the new database has no row for it. For 3.1.0 the
// key is added once and then recorded.
void TInstallManagerDm::adicionaRestricao(AlteracaoEsquema &alteracao, const RestricaoTabela &r, const QString &versao)
{
    // A 4.0.0 database made these keys in its own upgrade: they are only recorded.
    // One of 3.1.0 receives them; older ones never had them and stay without.
    if (versao.contains(QStringLiteral("4.0.0")))
        registraRestricao(r.nome);
    else if (!versao.contains(QStringLiteral("3.1.0")))
        return;
    if (restricaoRegistrada(r.nome))
        return;
    alteracao.AdicionaRestricao(r.tabela, r.tipo, r.nome, r.tabelaReferida, r.colunasReferidas, r.colunas);
    registraRestricao(r.nome);
}

// True when at least one registry row has this name.
bool TInstallManagerDm::restricaoRegistrada(const QString &nome)
{
    Consulta q(usuario(), QStringLiteral("SELECT 1 FROM TA_ConstraintKelpa WHERE ConstraintName = :NOME"));
    q.bind(QStringLiteral(":NOME"), nome);
    return q.primeira();
}

// Copies the new database's registry rows of this name into the user's, with DT_Create set to
// today. Nothing is written when the new database has no such row.
void TInstallManagerDm::registraRestricao(const QString &nome)
{
    Consulta origem(nova(), QStringLiteral("SELECT ConstraintName, ConstraintTableName, ConstraintColunmName, "
                                           "ReferenciaTableName, ReferenciaColunmName FROM TA_ConstraintKelpa "
                                           "WHERE ConstraintName = :NOME"));
    origem.bind(QStringLiteral(":NOME"), nome);
    origem.executar();
    const QSqlDatabase db = usuario();
    Transacao transacao(db);
    while (origem.proxima()) {
        // Checked per row, so a second source row of the same name updates the row the first one
        // inserted.
        const bool existe = restricaoRegistrada(nome);
        Consulta q(db, existe ? QStringLiteral("UPDATE TA_ConstraintKelpa SET ConstraintTableName = :TABELA, "
                                               "DT_Create = :DATA, ConstraintColunmName = :COLUNAS, "
                                               "ReferenciaTableName = :REFERIDA, ReferenciaColunmName = :COLREFERIDAS "
                                               "WHERE ConstraintName = :NOME")
                              : QStringLiteral("INSERT INTO TA_ConstraintKelpa (ConstraintName, ConstraintTableName, "
                                               "DT_Create, ConstraintColunmName, ReferenciaTableName, ReferenciaColunmName) "
                                               "VALUES (:NOME, :TABELA, :DATA, :COLUNAS, :REFERIDA, :COLREFERIDAS)"));
        q.bind(QStringLiteral(":NOME"), nome)
            .bind(QStringLiteral(":TABELA"), origem.texto(QStringLiteral("ConstraintTableName")))
            .bind(QStringLiteral(":DATA"), QDate::currentDate())
            .bind(QStringLiteral(":COLUNAS"), origem.texto(QStringLiteral("ConstraintColunmName")))
            .bind(QStringLiteral(":REFERIDA"), origem.texto(QStringLiteral("ReferenciaTableName")))
            .bind(QStringLiteral(":COLREFERIDAS"), origem.texto(QStringLiteral("ReferenciaColunmName")));
        q.executar();
    }
    transacao.confirmar();
}

bool TInstallManagerDm::UpdateDatabase()
{
    m_msgErroUpdate.clear();
    // Fills m_primeiroCodigo if nova() has not run yet.
    nova();
    bool numero = false;
    // Surrounding spaces are ignored: "  12345" gives 12345, so the domains are added, while
    // "30001" skips them.
    const int codigo = m_primeiroCodigo.trimmed().toInt(&numero);
    if (!numero || codigo < 30000)
        adicionaDominiosSeguradoras();
    // Only the merge is caught here; an ErroBanco from adicionaDominiosSeguradoras reaches the
    // caller instead of a false answer.
    try {
        mesclaTabelasFixas();
        return true;
    } catch (const ErroBanco &e) {
        m_msgErroUpdate = e.textoCompleto();
        return false;
    }
}

// Each insert is guarded by NOT EXISTS and the updates set fixed values, so a second run changes
// nothing more.
void TInstallManagerDm::adicionaDominiosSeguradoras()
{
    const QSqlDatabase db = usuario();
    try {
        Transacao transacao(db);
        executarSql(db, QStringLiteral("UPDATE LISTAOPERADORAS SET CD_MODL = 'SES' WHERE CD_OPER < '30000'"));
        executarSql(db, QStringLiteral("UPDATE TP_NATUREZAJURIDICA SET DE_NATZ_JURD = 'S/A - Sociedade Anônima' "
                                       "WHERE CD_NATZ_JURD = 'SOCIA'"));
        executarSql(db, QStringLiteral("INSERT INTO TP_MODALIDADE (CD_MODL, NM_MODL, LG_ODON, LG_SUBM, TP_RECT_BALN) "
                                       "SELECT 'SES', 'Seguradora Especializada em Saúde', 'F', 'T', '' "
                                       "WHERE NOT EXISTS (SELECT 1 FROM TP_MODALIDADE WHERE CD_MODL = 'SES')"));
        executarSql(db, QStringLiteral("INSERT INTO TP_SUBMODALIDADE (CD_SUBM, NM_SUBM) SELECT 'SEM', '.' "
                                       "WHERE NOT EXISTS (SELECT 1 FROM TP_SUBMODALIDADE WHERE CD_SUBM = 'SEM')"));
        executarSql(db, QStringLiteral("INSERT INTO TP_MODALIDADESUBMODALIDADE (CD_MODL, CD_SOCI, CD_SUBM) "
                                       "SELECT 'SES', 'C', 'SEM' WHERE NOT EXISTS (SELECT 1 FROM TP_MODALIDADESUBMODALIDADE "
                                       "WHERE CD_MODL = 'SES' AND CD_SOCI = 'C' AND CD_SUBM = 'SEM')"));
        executarSql(db, QStringLiteral("INSERT INTO TP_NATUREZAJURIDICAMODALIDADE (CD_NATZ_JURD, CD_MODL) "
                                       "SELECT 'SOCIA', 'SES' WHERE NOT EXISTS (SELECT 1 FROM TP_NATUREZAJURIDICAMODALIDADE "
                                       "WHERE CD_NATZ_JURD = 'SOCIA' AND CD_MODL = 'SES')"));
        transacao.confirmar();
    } catch (const ErroBanco &e) {
        throw ErroBanco(mensagemDominios(), e.textoCompleto());
    }
}

// One transaction covers all four tables, so rows merged into an earlier table are confirmed only
// together with the later ones.
void TInstallManagerDm::mesclaTabelasFixas()
{
    const QSqlDatabase destino = usuario();
    const QSqlDatabase origem = nova();
    Transacao transacao(destino);
    for (const TabelaFixa &t : tabelasFixas()) {
        const QString tabela = AlteracaoEsquema::identificador(t.nome);
        // Every column both tables have: an appended row must be whole, its
        // description included, or the quadros would show an empty line.
        QStringList doUsuario = colunasDe(destino, tabela);
        // An empty column list means the table is missing. It is then made from the new database's
        // create statement, translated for the user's driver.
        if (doUsuario.isEmpty()) {
            // A database from before the table existed receives it as the new version has it.
            const QString criacao = DriverBanco::de(origem).comandoCriacao(origem, tabela);
            if (criacao.isEmpty())
                throw ErroBanco(QStringLiteral("A tabela %1 não existe na base de dados da nova versão.").arg(tabela));
            executarSql(destino, DriverBanco::de(destino).traduzirEsquema(criacao));
            doUsuario = colunasDe(destino, tabela);
        }
        QStringList comuns;
        // Names are matched without regard to case and kept in the user's spelling, in the order
        // of the new table's columns.
        for (const QString &c : colunasDe(origem, tabela)) {
            for (const QString &u : doUsuario)
                if (u.compare(c, Qt::CaseInsensitive) == 0)
                    comuns << AlteracaoEsquema::identificador(u);
        }
        if (comuns.isEmpty())
            throw ErroBanco(QStringLiteral("A tabela %1 não tem colunas em comum com a da nova versão.").arg(tabela));

        // Holds the keys of the rows the user already has; the bool values are never read.
        QHash<QString, bool> existentes;
        {
            Consulta atual(destino, QStringLiteral("SELECT %1 FROM %2").arg(AlteracaoEsquema::JuntaLista(t.chave), tabela));
            atual.executar();
            while (atual.proxima())
                existentes.insert(chaveDaLinha(atual.query().record(), t.chave), true);
        }

        // Only the common columns are read, so each one can be bound by name in the insert.
        Consulta linhas(origem, QStringLiteral("SELECT %1 FROM %2%3")
                                    .arg(AlteracaoEsquema::JuntaLista(comuns), tabela,
                                         t.somenteVersaoPlano ? QStringLiteral(" WHERE DT_INIC_VIGN_PLANO = :PLANO") : QString()));
        if (t.somenteVersaoPlano)
            linhas.bind(QStringLiteral(":PLANO"), m_dataPlano);
        linhas.executar();

        // Placeholders carry the column names, for example "CD_OPER = :CD_OPER".
        QStringList condicao;
        for (const QString &c : t.chave)
            condicao << QStringLiteral("%1 = :%1").arg(c);
        QStringList atribuicoes;
        for (const QString &c : t.atualizadas)
            atribuicoes << QStringLiteral("%1 = :%1").arg(c);
        QStringList marcadores;
        for (const QString &c : comuns)
            marcadores << QLatin1Char(':') + c;

        while (linhas.proxima()) {
            const QSqlRecord registro = linhas.query().record();
            if (existentes.contains(chaveDaLinha(registro, t.chave))) {
                if (atribuicoes.isEmpty())
                    continue;
                Consulta q(destino, QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                        .arg(tabela, atribuicoes.join(QStringLiteral(", ")),
                                             condicao.join(QStringLiteral(" AND "))));
                // Binds the overwritten columns and the key columns, each read by name from the
                // source row.
                for (const QString &c : t.atualizadas + t.chave)
                    q.bind(QLatin1Char(':') + c, registro.value(c));
                q.executar();
            } else {
                Consulta q(destino, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(tabela, AlteracaoEsquema::JuntaLista(comuns), marcadores.join(QStringLiteral(", "))));
                for (const QString &c : comuns)
                    q.bind(QLatin1Char(':') + c, registro.value(c));
                q.executar();
            }
        }
    }
    transacao.confirmar();
}

// The new version is read before the transaction. If the new database's Consts is empty, both
// columns are written as NULL. Only VersaoKelpa and DtVersaoKelpa receive values.
void TInstallManagerDm::RebuildConsts()
{
    Consulta origem(nova(), QStringLiteral("SELECT VersaoKelpa, DtVersaoKelpa FROM Consts LIMIT 1"));
    const bool temVersao = origem.primeira();
    const QSqlDatabase db = usuario();
    // Dropped and made again in one step: a failure keeps the old version record.
    Transacao transacao(db);
    const auto esquema = DriverBanco::de(db).alteracaoEsquema(db);
    AlteracaoEsquema &alteracao = *esquema;
    if (alteracao.TabelaExiste(consts))
        executarSql(db, QStringLiteral("DROP TABLE Consts"));
    alteracao.CriaTabela(consts, colunasConsts());
    Consulta q(db, QStringLiteral("INSERT INTO Consts (VersaoKelpa, DtVersaoKelpa) VALUES (:VERSAO, :DATA)"));
    q.bind(QStringLiteral(":VERSAO"), temVersao ? origem.valor(QStringLiteral("VersaoKelpa")) : QVariant())
        .bind(QStringLiteral(":DATA"), temVersao ? origem.valor(QStringLiteral("DtVersaoKelpa")) : QVariant());
    q.executar();
    transacao.confirmar();
}

// Both connections are released; a later usuario() or nova() opens them again.
void TInstallManagerDm::CloseDatabases()
{
    m_nova.reset();
    m_usuario.reset();
}

} // namespace kelpa
