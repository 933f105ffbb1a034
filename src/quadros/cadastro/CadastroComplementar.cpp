/*
 * Keeps the operator's own registration by period, always with ID_PSOA 0: its classification in
 * CADASTRO, its names, addresses, e-mail and region in DADOSPESSOAS, its fax and phones in
 * TELEFONESPESSOAS, and its municipalities of operation. Periods are created by
 * criaPrimeiroPeriodo, incluiPeriodo or copiaPeriodo, edited by grava and removed by
 * excluiPeriodo, each in one transaction. carrega remembers the period's version and keeps what it
 * read in m_carregados. grava checks that version, naming the changed parts through
 * partesAlteradas, writes, accepts the new versions and stores what it saved as the new baseline.
 */
#include "CadastroComplementar.h"

#include "RegiaoAtuacao.h"

#include "app/RegrasModalidade.h"
#include "app/Utilitarios.h"
#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"
#include "quadros/base/Periodos.h"

#include <algorithm>

namespace kelpa {

namespace {

const QString kOper = QStringLiteral(":CDOPER");
const QString kData = QStringLiteral(":DTVIGN");
// Periods from this date on can take the listing's data and may be asked the region.
const QDate k2005(2005, 1, 1);
// The regions of operation exist from this date on.
const QDate kInicioRegioes(2003, 1, 1);

// Blank or whitespace-only text is stored as a typed NULL and not as an empty string. Any other
// text is stored trimmed.
QVariant textoOuNulo(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

// A municipality id of 0 or less means none was chosen and is stored as NULL.
QVariant municipioOuNulo(int id)
{
    return id > 0 ? QVariant(id) : QVariant(QMetaType(QMetaType::Int));
}

// Whitespace alone counts as empty.
bool vazio(const QString &texto)
{
    return texto.trimmed().isEmpty();
}

// The classification of a period, as held in CADASTRO with ID_PSOA 0. existe separates a read that
// found no row from one whose columns are empty.
struct Classificacao {
    bool existe = false;
    QString natureza;
    QString modalidade;
    QString sociedade;
    QString submodalidade;
    QString emailResponsavel;
};

// The texts are kept untrimmed. incluiPeriodo passes an invalid date to get the newest period's
// classification.
Classificacao lerClassificacao(const QSqlDatabase &db, const QString &codOper, const QDate &data)
{
    // No date: the newest period's.
    Consulta q(db, data.isValid()
                       ? QStringLiteral("SELECT CD_NATZ_JURD, CD_MODL, CD_SOCI, CD_SUBM, DE_MAIL_RPSV_CRGA FROM CADASTRO "
                                        "WHERE CD_OPER = :CDOPER AND ID_PSOA = 0 AND DT_INIC_VIGN = :DTVIGN")
                       : QStringLiteral("SELECT CD_NATZ_JURD, CD_MODL, CD_SOCI, CD_SUBM, DE_MAIL_RPSV_CRGA FROM CADASTRO "
                                        "WHERE CD_OPER = :CDOPER AND ID_PSOA = 0 ORDER BY DT_INIC_VIGN DESC LIMIT 1"));
    q.bind(kOper, codOper);
    // :DTVIGN is bound only for a valid date, because the newest-period query has no such
    // placeholder.
    if (data.isValid())
        q.bind(kData, data);
    Classificacao c;
    if (q.primeira()) {
        c.existe = true;
        c.natureza = q.texto(QStringLiteral("CD_NATZ_JURD"));
        c.modalidade = q.texto(QStringLiteral("CD_MODL"));
        c.sociedade = q.texto(QStringLiteral("CD_SOCI"));
        c.submodalidade = q.texto(QStringLiteral("CD_SUBM"));
        c.emailResponsavel = q.texto(QStringLiteral("DE_MAIL_RPSV_CRGA"));
    }
    return c;
}

// Writes a period's classification row as not transmitted ("N") with LG_COMERCIALIZACAO_SEDE set
// to 'F', and empty texts become NULL. Each caller first makes sure the period has no CADASTRO
// row.
void insereCadastro(const QSqlDatabase &db, const QString &codOper, const QDate &data, const Classificacao &c)
{
    Consulta(db, QStringLiteral("INSERT INTO CADASTRO (CD_OPER, DT_INIC_VIGN, ID_PSOA, CD_MODL, CD_SUBM, CD_SOCI, CD_NATZ_JURD, "
                                "DE_MAIL_RPSV_CRGA, LG_ALTR_TRAM, LG_COMERCIALIZACAO_SEDE) "
                                "VALUES (:CDOPER, :DTVIGN, 0, :CDMODL, :CDSUBM, :CDSOCI, :CDNATZ, :EMAIL, 'N', 'F')"))
        .bind(kOper, codOper)
        .bind(kData, data)
        .bind(QStringLiteral(":CDMODL"), textoOuNulo(c.modalidade))
        .bind(QStringLiteral(":CDSUBM"), textoOuNulo(c.submodalidade))
        .bind(QStringLiteral(":CDSOCI"), textoOuNulo(c.sociedade))
        .bind(QStringLiteral(":CDNATZ"), textoOuNulo(c.natureza))
        .bind(QStringLiteral(":EMAIL"), textoOuNulo(c.emailResponsavel))
        .executar();
}

} // namespace

// m_versao tracks this quadro's versions by period key. m_pessoas supplies the phones and fax and
// keeps their own version.
CadastroComplementar::CadastroComplementar(const QSqlDatabase &db, QString codOper)
    : m_db(db)
    , m_codOper(std::move(codOper))
    , m_versao(m_db, m_codOper, quadroVersao())
    , m_pessoas(m_db, m_codOper)
{
}

// The name under which this quadro's versions are kept. grava and excluiPeriodo both check
// versions under it.
QString CadastroComplementar::quadroVersao()
{
    return QStringLiteral("CADASTRO");
}

bool CadastroComplementar::operadoraDePlanos() const
{
    return EhOperadoraDePlanos(m_codOper);
}

// Reads the operator's oldest LISTAOPERADORAS row. When the operator is not listed, existe stays
// false and the other fields keep their defaults.
CadastroComplementar::OperadoraLista CadastroComplementar::operadoraLista() const
{
    Consulta q(m_db, QStringLiteral("SELECT DT_INIC_VIGN, NM_PSOA, CD_CPF_CNPJ, NM_FANT, CD_NATZ_JURD, CD_MODL FROM LISTAOPERADORAS "
                                    "WHERE CD_OPER = :CDOPER ORDER BY DT_INIC_VIGN LIMIT 1"));
    q.bind(kOper, m_codOper);
    OperadoraLista l;
    if (q.primeira()) {
        l.existe = true;
        l.inicio = q.data(QStringLiteral("DT_INIC_VIGN"));
        l.nome = q.texto(QStringLiteral("NM_PSOA"));
        l.documento = q.texto(QStringLiteral("CD_CPF_CNPJ")).trimmed();
        l.fantasia = q.texto(QStringLiteral("NM_FANT"));
        l.natureza = q.texto(QStringLiteral("CD_NATZ_JURD"));
        l.modalidade = q.texto(QStringLiteral("CD_MODL"));
    }
    return l;
}

// A date counts as a period when either CADASTRO or DADOSPESSOAS has the operator's row for it.
// Either one alone then blocks incluiPeriodo and copiaPeriodo for that date.
bool CadastroComplementar::existePeriodo(const QDate &data) const
{
    Consulta q(m_db, QStringLiteral("SELECT 1 FROM CADASTRO WHERE CD_OPER = :CDOPER AND ID_PSOA = 0 AND DT_INIC_VIGN = :DTVIGN "
                                    "UNION SELECT 1 FROM DADOSPESSOAS WHERE CD_OPER = :CDOPER AND ID_PSOA = 0 AND DT_INIC_VIGN = :DTVIGN"));
    q.bind(kOper, m_codOper).bind(kData, data);
    return q.primeira();
}

// Empty when the legal nature has no row in TP_NATUREZAJURIDICA.
QString CadastroComplementar::sociedadeDaNatureza(const QString &natureza) const
{
    Consulta q(m_db, QStringLiteral("SELECT CD_SOCI FROM TP_NATUREZAJURIDICA WHERE CD_NATZ_JURD = :CDNATZ"));
    q.bind(QStringLiteral(":CDNATZ"), natureza);
    return q.primeira() ? q.texto(QStringLiteral("CD_SOCI")) : QString();
}

// Returns (code, name) pairs, with DISTINCT dropping repeats the join brings.
QList<QPair<QString, QString>> CadastroComplementar::submodalidadesPermitidas(const QString &modalidade, const QString &sociedade) const
{
    Consulta q(m_db, QStringLiteral("SELECT DISTINCT M.CD_SUBM, S.NM_SUBM FROM TP_MODALIDADESUBMODALIDADE M "
                                    "JOIN TP_SUBMODALIDADE S ON S.CD_SUBM = M.CD_SUBM "
                                    "WHERE M.CD_MODL = :CDMODL AND M.CD_SOCI = :CDSOCI"));
    q.bind(QStringLiteral(":CDMODL"), modalidade).bind(QStringLiteral(":CDSOCI"), sociedade);
    q.executar();
    QList<QPair<QString, QString>> lista;
    while (q.proxima())
        lista << qMakePair(q.texto(QStringLiteral("CD_SUBM")), q.texto(QStringLiteral("NM_SUBM")));
    // Sorted by name in memory, so the first entry is the one criaPrimeiroPeriodo and
    // classificacaoModalidade pick by default.
    std::sort(lista.begin(), lista.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    return lista;
}

// Chooses a (submodality, company kind) pair. The preferred submodality wins if the kind allows
// it; otherwise the kind's first allowed one by name is taken.
QPair<QString, QString> CadastroComplementar::classificacaoModalidade(const QString &modalidade, const QString &sociedade,
                                                                      const QString &preferida) const
{
    const auto permitidas = submodalidadesPermitidas(modalidade, sociedade);
    if (!permitidas.isEmpty()) {
        for (const auto &s : permitidas)
            if (s.first == preferida)
                return {s.first, sociedade};
        // With an empty or disallowed preference, the first allowed submodality by name is
        // returned together with the kind given.
        return {permitidas.first().first, sociedade};
    }
    // The kind of company has no segmentation in this modality: the modality's first.
    Consulta q(m_db, QStringLiteral("SELECT M.CD_SUBM, M.CD_SOCI FROM TP_MODALIDADESUBMODALIDADE M "
                                    "JOIN TP_SUBMODALIDADE S ON S.CD_SUBM = M.CD_SUBM "
                                    "WHERE M.CD_MODL = :CDMODL ORDER BY S.NM_SUBM, M.CD_SOCI LIMIT 1"));
    q.bind(QStringLiteral(":CDMODL"), modalidade);
    if (q.primeira())
        return {q.texto(QStringLiteral("CD_SUBM")), q.texto(QStringLiteral("CD_SOCI"))};
    // (empty, kind) is returned when the modality pairs with no submodality at all.
    return {QString(), sociedade};
}

// Operators that are not plan operators start on 2007-01-01. Plan operators start on their listing
// date, but never before 2001-01-01. For example, a 1999-06-01 listing gives 2001-01-01, a
// 2003-04-01 listing gives 2003-04-01, and no listing gives 2001-01-01.
QDate CadastroComplementar::dataPrimeiroPeriodo(const QDate &dataLista, bool operadoraDePlanos)
{
    if (!operadoraDePlanos)
        return QDate(2007, 1, 1);
    const QDate piso(2001, 1, 1);
    return dataLista.isValid() && dataLista > piso ? dataLista : piso;
}

// Creates the period's person row only when none exists, copying the type (J when null), name and
// document from PESSOAS. When PESSOAS has no row for the operator, the INSERT … SELECT adds
// nothing.
void CadastroComplementar::garanteDadosPessoaInicial(const QDate &data)
{
    Consulta existe(m_db, QStringLiteral("SELECT 1 FROM DADOSPESSOAS WHERE CD_OPER = :CDOPER AND ID_PSOA = 0 AND DT_INIC_VIGN = :DTVIGN"));
    existe.bind(kOper, m_codOper).bind(kData, data);
    if (existe.primeira())
        return;
    Consulta(m_db, QStringLiteral("INSERT INTO DADOSPESSOAS (CD_OPER, DT_INIC_VIGN, ID_PSOA, TP_PSOA, NM_PSOA, CD_CPF_CNPJ, LG_ALTR_TRAM) "
                                  "SELECT CD_OPER, :DTVIGN, 0, COALESCE(TP_PSOA, 'J'), NM_PSOA, CD_CPF_CNPJ, 'N' FROM PESSOAS "
                                  "WHERE CD_OPER = :CDOPER AND ID_PSOA = 0 LIMIT 1"))
        .bind(kOper, m_codOper)
        .bind(kData, data)
        .executar();
}

// Only dates with a CADASTRO row are listed, newest first.
QList<QDate> CadastroComplementar::Periodos() const
{
    Consulta q(m_db, QStringLiteral("SELECT DISTINCT DT_INIC_VIGN FROM CADASTRO WHERE CD_OPER = :CDOPER AND ID_PSOA = 0 "
                                    "ORDER BY DT_INIC_VIGN DESC"));
    q.bind(kOper, m_codOper);
    q.executar();
    QList<QDate> datas;
    while (q.proxima())
        datas << q.data(QStringLiteral("DT_INIC_VIGN"));
    return datas;
}

// Returns the period in force on a date, which is the latest start not after it. An invalid date
// compares with 9999-12-31, so it gives the latest period of all.
QDate CadastroComplementar::periodoEmVigor(const QDate &data) const
{
    Consulta q(m_db, QStringLiteral("SELECT MAX(DT_INIC_VIGN) AS VIGENTE FROM CADASTRO "
                                    "WHERE CD_OPER = :CDOPER AND ID_PSOA = 0 AND DT_INIC_VIGN <= :DTVIGN"));
    q.bind(kOper, m_codOper).bind(kData, data.isValid() ? data : QDate(9999, 12, 31));
    return q.primeira() ? q.data(QStringLiteral("VIGENTE")) : QDate();
}

// Follows the same rule as periodoEmVigor but returns the modality. It returns nullopt when no
// period starts on or before the date, since the subquery then matches no row.
std::optional<QString> CadastroComplementar::modalidadeEmVigor(const QDate &data) const
{
    Consulta q(m_db, QStringLiteral("SELECT CD_MODL FROM CADASTRO WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = "
                                    "(SELECT MAX(DT_INIC_VIGN) FROM CADASTRO WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN <= :DTVIGN)"));
    q.bind(kOper, m_codOper).bind(kData, data.isValid() ? data : QDate(9999, 12, 31));
    if (!q.primeira())
        return std::nullopt;
    return q.texto(QStringLiteral("CD_MODL"));
}

QDate CadastroComplementar::ultimoPeriodo() const
{
    Consulta q(m_db, QStringLiteral("SELECT MAX(DT_INIC_VIGN) AS ULTIMO FROM CADASTRO WHERE CD_OPER = :CDOPER"));
    q.bind(kOper, m_codOper);
    return q.primeira() ? q.data(QStringLiteral("ULTIMO")) : QDate();
}

// True when any period starting on or after `desde` carries the submodality.
bool CadastroComplementar::temSubmodalidadeDesde(const QString &submodalidade, const QDate &desde) const
{
    Consulta q(m_db, QStringLiteral("SELECT 1 FROM CADASTRO WHERE CD_OPER = :CDOPER AND CD_SUBM = :CDSUBM AND DT_INIC_VIGN >= :DTVIGN "
                                    "LIMIT 1"));
    q.bind(kOper, m_codOper).bind(QStringLiteral(":CDSUBM"), submodalidade).bind(kData, desde);
    return q.primeira();
}

// Returns one entry per person row from `desde` on, true when a region is set. The entries follow
// the database's return order, since the query has no ORDER BY.
QList<bool> CadastroComplementar::regiaoInformadaDesde(const QDate &desde) const
{
    Consulta q(m_db, QStringLiteral("SELECT CD_REG_ATUACAO FROM DADOSPESSOAS WHERE CD_OPER = :CDOPER "
                                    "AND DT_INIC_VIGN >= :DTVIGN AND ID_PSOA = 0"));
    q.bind(kOper, m_codOper).bind(kData, desde);
    q.executar();
    QList<bool> periodos;
    while (q.proxima()) {
        const QString regiao = q.texto(QStringLiteral("CD_REG_ATUACAO")).trimmed();
        // "0" is what grava stores for "no region", so it counts as not informed, the same as
        // blank.
        periodos << !(regiao.isEmpty() || regiao == QLatin1String("0"));
    }
    return periodos;
}

// Returns true only when this call created the first period. An operator with any classification
// row is left as it is.
bool CadastroComplementar::garantirPrimeiroPeriodo()
{
    Consulta q(m_db, QStringLiteral("SELECT 1 FROM CADASTRO WHERE CD_OPER = :CDOPER AND ID_PSOA = 0 LIMIT 1"));
    q.bind(kOper, m_codOper);
    if (q.primeira())
        return false;
    criaPrimeiroPeriodo();
    return true;
}

// Sets region 0 on the operator's person rows dated before 2003 whose region is NULL or anything
// other than 0. Returns the number of rows changed.
int CadastroComplementar::repararDadosPessoas()
{
    const QString condicao = QStringLiteral("WHERE CD_OPER = :CDOPER AND ID_PSOA = 0 AND DT_INIC_VIGN < :DTVIGN "
                                            "AND (CD_REG_ATUACAO IS NULL OR CD_REG_ATUACAO <> 0)");
    // Opening the quadro on a sound database writes nothing at all.
    Consulta pendente(m_db, QStringLiteral("SELECT 1 FROM DADOSPESSOAS ") + condicao + QStringLiteral(" LIMIT 1"));
    pendente.bind(kOper, m_codOper).bind(kData, kInicioRegioes);
    // When nothing is pending, it returns 0 without opening a transaction.
    if (!pendente.primeira())
        return 0;
    Transacao transacao(m_db);
    Consulta q(m_db, QStringLiteral("UPDATE DADOSPESSOAS SET CD_REG_ATUACAO = 0 ") + condicao);
    q.bind(kOper, m_codOper).bind(kData, kInicioRegioes);
    q.executar();
    // The count is read before confirmar, while it still describes the UPDATE just run.
    const int reparadas = q.linhasAfetadas();
    transacao.confirmar();
    return reparadas;
}

// Builds the first period from the listing. The date comes from dataPrimeiroPeriodo, and the
// classification from the listed nature and modality, with the company kind taken from the nature
// and the first allowed submodality by name. Then it adds a person row and an empty row in each
// other registration table, and creates the quarter. confirmar is reached only after the quarter
// was created.
QDate CadastroComplementar::criaPrimeiroPeriodo()
{
    const OperadoraLista lista = operadoraLista();
    const QDate data = dataPrimeiroPeriodo(lista.inicio, operadoraDePlanos());

    Transacao transacao(m_db);
    Classificacao c;
    c.natureza = lista.natureza;
    c.modalidade = lista.modalidade;
    c.sociedade = sociedadeDaNatureza(lista.natureza);
    const auto submodalidades = submodalidadesPermitidas(c.modalidade, c.sociedade);
    if (!submodalidades.isEmpty())
        c.submodalidade = submodalidades.first().first;
    insereCadastro(m_db, m_codOper, data, c);
    garanteDadosPessoaInicial(data);

    // The operator's other registration quadros start on the same date.
    for (const QString &tabela : {QStringLiteral("DADOSBASICOS"), QStringLiteral("QUADROADMINISTRADORES"), QStringLiteral("DIRETORRELACOES"),
                                  QStringLiteral("QUADROPARTICIPACOES"), QStringLiteral("QUADROPARTICIPADAS"),
                                  QStringLiteral("QUADRODEPENDENCIAS")}) {
        // Table names are program constants.
        Consulta existe(m_db, QStringLiteral("SELECT 1 FROM %1 WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN").arg(tabela));
        existe.bind(kOper, m_codOper).bind(kData, data);
        // A table that already has a row on this date keeps it, so that table gets no second row.
        if (existe.primeira())
            continue;
        Consulta(m_db, QStringLiteral("INSERT INTO %1 (CD_OPER, DT_INIC_VIGN, LG_ALTR_TRAM) VALUES (:CDOPER, :DTVIGN, 'N')").arg(tabela))
            .bind(kOper, m_codOper)
            .bind(kData, data)
            .executar();
    }
    // A failed Resultado throws ErroBanco with its text before confirmar is reached.
    if (const Resultado incluido = kelpa::Periodos::IncluiTrimestre(m_db, m_codOper, kelpa::Periodos::InicioDoTrimestre(data)); !incluido)
        throw ErroBanco(QStringLiteral("Não foi possível criar o primeiro trimestre da operadora."), incluido.texto());
    transacao.confirmar();
    return data;
}

PeriodoCadastro CadastroComplementar::carrega(const QDate &periodo) const
{
    // Remembered before the reading: a save of another station during it counts as after it.
    m_versao.lembrar(VersaoQuadro::chave(periodo));
    // Loading the phones lets m_pessoas keep their state as loaded, against which grava's phone
    // save is later checked.
    m_pessoas.carregaTelefones(0, periodo);
    Carregado carregado{lerPeriodo(periodo), RegiaoAtuacao::Carrega(m_db, m_codOper, periodo)};
    // The data and municipalities read become this period's baseline for partesAlteradas. They
    // replace any earlier load of the same period.
    m_carregados.insert(periodo, carregado);
    return carregado.dados;
}

// Names, for the conflict message, the parts whose stored values now differ from what this station
// last loaded or saved. Returns empty for a period never loaded here. grava hands it to the
// version check.
QStringList CadastroComplementar::partesAlteradas(const QDate &periodo) const
{
    const auto lido = m_carregados.constFind(periodo);
    if (lido == m_carregados.cend())
        return {};
    const PeriodoCadastro &antes = lido->dados;
    const PeriodoCadastro agora = lerPeriodo(periodo);
    QStringList partes;
    const auto parte = [&partes](bool mudou, const QString &nome) {
        if (mudou)
            partes << nome;
    };
    parte(antes.nomeFantasia != agora.nomeFantasia, QStringLiteral("Nome Fantasia"));
    parte(antes.natureza != agora.natureza || antes.modalidade != agora.modalidade || antes.sociedade != agora.sociedade
              || antes.submodalidade != agora.submodalidade,
          QStringLiteral("Segmentação"));
    // The region part also compares the municipalities, which PeriodoCadastro does not hold, read
    // again now.
    parte(antes.regiao != agora.regiao || lido->municipios != RegiaoAtuacao::Carrega(m_db, m_codOper, periodo),
          QStringLiteral("Região de Atuação"));
    parte(antes.matriz != agora.matriz, QStringLiteral("Endereço da Matriz"));
    parte(antes.telefones != agora.telefones, QStringLiteral("Telefone(s)"));
    parte(antes.faxExterior != agora.faxExterior || antes.faxCodigo != agora.faxCodigo || antes.faxNumero != agora.faxNumero,
          QStringLiteral("Fax"));
    parte(antes.email != agora.email, QStringLiteral("E-mail da Operadora"));
    parte(antes.correspondencia != agora.correspondencia, QStringLiteral("Endereço para Correspondência"));
    return partes;
}

// Assembles a period from three reads: the classification, its descriptions from the code tables,
// and the person row with both addresses' municipality names. Phones and fax then come from
// m_pessoas. Only the person row sets existe.
PeriodoCadastro CadastroComplementar::lerPeriodo(const QDate &periodo) const
{
    PeriodoCadastro d;
    d.periodo = periodo;
    const Classificacao c = lerClassificacao(m_db, m_codOper, periodo);
    d.natureza = c.natureza;
    d.modalidade = c.modalidade;
    d.sociedade = c.sociedade;
    d.submodalidade = c.submodalidade;
    d.emailResponsavel = c.emailResponsavel;
    {
        Consulta q(m_db, QStringLiteral("SELECT LG_COMERCIALIZACAO_SEDE, "
                                        "  (SELECT DE_NATZ_JURD FROM TP_NATUREZAJURIDICA N WHERE N.CD_NATZ_JURD = C.CD_NATZ_JURD) AS DE_NATZ_JURD, "
                                        "  (SELECT NM_MODL FROM TP_MODALIDADE M WHERE M.CD_MODL = C.CD_MODL) AS NM_MODL, "
                                        "  (SELECT DE_SOCI FROM TP_SOCIEDADE S WHERE S.CD_SOCI = C.CD_SOCI) AS DE_SOCI, "
                                        "  (SELECT NM_SUBM FROM TP_SUBMODALIDADE SM WHERE SM.CD_SUBM = C.CD_SUBM) AS NM_SUBM "
                                        "FROM CADASTRO C WHERE C.CD_OPER = :CDOPER AND C.ID_PSOA = 0 AND C.DT_INIC_VIGN = :DTVIGN"));
        q.bind(kOper, m_codOper).bind(kData, periodo);
        if (q.primeira()) {
            d.comercializaSede = q.texto(QStringLiteral("LG_COMERCIALIZACAO_SEDE"));
            d.descricaoNatureza = q.texto(QStringLiteral("DE_NATZ_JURD"));
            d.nomeModalidade = q.texto(QStringLiteral("NM_MODL"));
            d.descricaoSociedade = q.texto(QStringLiteral("DE_SOCI"));
            d.nomeSubmodalidade = q.texto(QStringLiteral("NM_SUBM"));
        }
    }
    {
        Consulta q(m_db, QStringLiteral(
                             "SELECT D.TP_PSOA, D.CD_CPF_CNPJ, D.NM_PSOA, D.NM_FANT, D.DE_ENDR, D.NR_ENDERECO, D.DE_COMPLEMENTO_ENDR, "
                             "       D.NM_BAIR, D.CD_CEP, D.ID_MUNC, D.DE_MAIL, D.CD_REG_ATUACAO, D.DE_ENDR_CORRESP, D.NR_ENDR_CORRESP, "
                             "       D.DE_COMPL_CORRESP, D.NM_BAIR_CORRESP, D.CD_CEP_CORRESP, D.ID_MUNC_CORRESP, "
                             "       M1.NM_MUNC AS NM_MUNC, M1.CD_UF AS CD_UF, M2.NM_MUNC AS NM_MUNC_C, M2.CD_UF AS CD_UF_C "
                             "FROM DADOSPESSOAS D "
                             "LEFT JOIN TB_MUNICIPIOS M1 ON M1.ID_MUNC = D.ID_MUNC "
                             "LEFT JOIN TB_MUNICIPIOS M2 ON M2.ID_MUNC = D.ID_MUNC_CORRESP "
                             "WHERE D.CD_OPER = :CDOPER AND D.DT_INIC_VIGN = :DTVIGN AND D.ID_PSOA = 0 LIMIT 1"));
        q.bind(kOper, m_codOper).bind(kData, periodo);
        if (q.primeira()) {
            d.existe = true;
            d.tipo = q.texto(QStringLiteral("TP_PSOA"));
            d.documento = q.texto(QStringLiteral("CD_CPF_CNPJ")).trimmed();
            d.nome = q.texto(QStringLiteral("NM_PSOA"));
            d.nomeFantasia = q.texto(QStringLiteral("NM_FANT"));
            d.email = q.texto(QStringLiteral("DE_MAIL"));
            // A NULL or blank region leaves d.regiao unset, which itensFaltantes can then report
            // as missing.
            if (!q.nulo(QStringLiteral("CD_REG_ATUACAO")) && !q.texto(QStringLiteral("CD_REG_ATUACAO")).trimmed().isEmpty())
                d.regiao = static_cast<int>(q.inteiro(QStringLiteral("CD_REG_ATUACAO")));
            d.matriz.logradouro = q.texto(QStringLiteral("DE_ENDR"));
            d.matriz.numero = q.texto(QStringLiteral("NR_ENDERECO"));
            d.matriz.complemento = q.texto(QStringLiteral("DE_COMPLEMENTO_ENDR"));
            d.matriz.bairro = q.texto(QStringLiteral("NM_BAIR"));
            d.matriz.cep = q.texto(QStringLiteral("CD_CEP")).trimmed();
            // A NULL municipality reads as 0, which municipioOuNulo turns back into NULL on save.
            d.matriz.idMunc = q.nulo(QStringLiteral("ID_MUNC")) ? 0 : static_cast<int>(q.inteiro(QStringLiteral("ID_MUNC")));
            d.matriz.nomeMunicipio = q.texto(QStringLiteral("NM_MUNC"));
            d.matriz.uf = q.texto(QStringLiteral("CD_UF"));
            d.correspondencia.logradouro = q.texto(QStringLiteral("DE_ENDR_CORRESP"));
            d.correspondencia.numero = q.texto(QStringLiteral("NR_ENDR_CORRESP"));
            d.correspondencia.complemento = q.texto(QStringLiteral("DE_COMPL_CORRESP"));
            d.correspondencia.bairro = q.texto(QStringLiteral("NM_BAIR_CORRESP"));
            d.correspondencia.cep = q.texto(QStringLiteral("CD_CEP_CORRESP")).trimmed();
            d.correspondencia.idMunc =
                q.nulo(QStringLiteral("ID_MUNC_CORRESP")) ? 0 : static_cast<int>(q.inteiro(QStringLiteral("ID_MUNC_CORRESP")));
            d.correspondencia.nomeMunicipio = q.texto(QStringLiteral("NM_MUNC_C"));
            d.correspondencia.uf = q.texto(QStringLiteral("CD_UF_C"));
        }
    }
    d.telefones = m_pessoas.telefonesDaPessoa(0, periodo);
    // The fax is copied only when one is stored, so otherwise the fax fields keep their defaults.
    if (const auto fax = m_pessoas.Fax(0, periodo)) {
        d.faxExterior = fax->exterior();
        d.faxCodigo = fax->codigo();
        d.faxNumero = fax->numero;
    }

    // The regions exist from 2003 on: an older period never has one.
    if (d.existe && periodo < kInicioRegioes)
        d.regiao = 0;
    return d;
}

// Delegates to RegrasModalidade. When this holds, regiaoHabilitada is false.
bool CadastroComplementar::patrocinada(const QString &modalidade, const QString &submodalidade)
{
    return RegrasModalidade::autogestaoSemDeclaracaoNaoPatrocinada(modalidade, submodalidade);
}

// The region is asked only of plan operators, only from 2005 on, and never when patrocinada holds.
// For example, a plan operator's 2004 period is not asked.
bool CadastroComplementar::regiaoHabilitada(const QDate &periodo, const QString &modalidade, const QString &submodalidade,
                                            bool operadoraDePlanos)
{
    return operadoraDePlanos && periodo >= k2005 && !patrocinada(modalidade, submodalidade);
}

// Lists the gaps in the dialog's order: head-office address, phones, e-mail, correspondence
// address, segmentation, then region. The region is listed only when it is asked, unset, and from
// 2005 on. A stored 0 counts as answered.
QStringList CadastroComplementar::itensFaltantes(const PeriodoCadastro &d, bool regiaoHabilitada)
{
    QStringList itens;
    const QString matriz = QStringLiteral(">> Endereço da Matriz, ");
    const QString correspondencia = QStringLiteral(">> Endereço Correspondência, ");
    auto endereco = [&itens](const QString &prefixo, const EnderecoCadastro &e) {
        if (vazio(e.logradouro))
            itens << prefixo + QStringLiteral("Logradouro");
        if (vazio(e.numero))
            itens << prefixo + QStringLiteral("Nº");
        if (vazio(e.bairro))
            itens << prefixo + QStringLiteral("Bairro");
        if (vazio(e.cep))
            itens << prefixo + QStringLiteral("CEP");
        if (e.idMunc <= 0)
            itens << prefixo + QStringLiteral("Município");
    };
    endereco(matriz, d.matriz);
    if (d.telefones.isEmpty())
        itens << QStringLiteral(">> Telefone(s)");
    if (vazio(d.email))
        itens << QStringLiteral(">> E-mail da Operadora");
    endereco(correspondencia, d.correspondencia);
    if (vazio(d.submodalidade))
        itens << QStringLiteral(">> Segmentação");
    if (regiaoHabilitada && !d.regiao && d.periodo >= k2005)
        itens << QStringLiteral(">> Região de Atuação");
    return itens;
}

// The CEPs, fax and e-mail are checked in turn and the last failure is kept, so a bad e-mail is
// reported over a bad fax and a bad fax over a bad CEP. The correspondence CEP is checked only
// when the head-office CEP passes.
std::optional<CadastroComplementar::ErroValor> CadastroComplementar::erroValores(const PeriodoCadastro &d)
{
    std::optional<ErroValor> erro;
    if (!CadastroPessoas::cepValido(d.matriz.cep))
        erro = ErroValor{Campo::CepMatriz, QStringLiteral("Informe o CEP do Endereço da Matriz com 8 dígitos.")};
    else if (!CadastroPessoas::cepValido(d.correspondencia.cep))
        erro = ErroValor{Campo::CepCorrespondencia, QStringLiteral("Informe o CEP do Endereço para Correspondência com 8 dígitos.")};
    if (const QString fax = CadastroPessoas::erroFax(d.faxExterior, d.faxCodigo, d.faxNumero); !fax.isEmpty())
        erro = ErroValor{Campo::Fax, fax};
    if (!CadastroPessoas::emailValido(d.email.trimmed()))
        erro = ErroValor{Campo::Email, QStringLiteral("E-mail inválido.")};
    return erro;
}

// Saves a period in one transaction: the version check, the classification, the person row, the
// fax, then phones and municipalities. The new versions and the baseline are taken only after the
// commit.
void CadastroComplementar::grava(const PeriodoCadastro &d)
{
    Transacao transacao(m_db);
    // Checked first, inside the transaction, so nothing is written when another station saved the
    // period after this one loaded it. The lambda names the changed parts for the message.
    m_versao.conferir(VersaoQuadro::chave(d.periodo), [this, &d] { return partesAlteradas(d.periodo); });
    // The stored classification decides between insert and update. A period known only through
    // DADOSPESSOAS has no CADASTRO row yet.
    const Classificacao gravada = lerClassificacao(m_db, m_codOper, d.periodo);
    Classificacao c;
    c.natureza = d.natureza;
    c.modalidade = d.modalidade;
    c.sociedade = d.sociedade;
    c.submodalidade = d.submodalidade;
    c.emailResponsavel = d.emailResponsavel;
    // A change of registration data is told by a new period, not by the transmission state.
    if (!gravada.existe) {
        insereCadastro(m_db, m_codOper, d.periodo, c);
    } else {
        Consulta(m_db, QStringLiteral("UPDATE CADASTRO SET CD_NATZ_JURD = :CDNATZ, CD_MODL = :CDMODL, CD_SOCI = :CDSOCI, "
                                      "CD_SUBM = :CDSUBM, DE_MAIL_RPSV_CRGA = :EMAIL "
                                      "WHERE CD_OPER = :CDOPER AND ID_PSOA = 0 AND DT_INIC_VIGN = :DTVIGN"))
            .bind(QStringLiteral(":CDNATZ"), textoOuNulo(c.natureza))
            .bind(QStringLiteral(":CDMODL"), textoOuNulo(c.modalidade))
            .bind(QStringLiteral(":CDSOCI"), textoOuNulo(c.sociedade))
            .bind(QStringLiteral(":CDSUBM"), textoOuNulo(c.submodalidade))
            .bind(QStringLiteral(":EMAIL"), textoOuNulo(c.emailResponsavel))
            .bind(kOper, m_codOper)
            .bind(kData, d.periodo)
            .executar();
    }

    // The person row must exist before the UPDATE below, which would otherwise match no row and
    // save nothing.
    garanteDadosPessoaInicial(d.periodo);
    // Where no region is asked, 0 stands for "none", so that the quadro can be complete.
    std::optional<int> regiao = d.regiao;
    // For example, a 2004 period without a region is saved with 0, while a plan operator's 2006
    // period without one stays NULL and is still reported missing.
    if (!regiao && !regiaoHabilitada(d.periodo, d.modalidade, d.submodalidade, operadoraDePlanos()))
        regiao = 0;
    // Every column is written from the form, so a field left blank clears the stored value to
    // NULL.
    Consulta(m_db, QStringLiteral(
                       "UPDATE DADOSPESSOAS SET NM_FANT = :NMFANT, DE_ENDR = :DEENDR, NR_ENDERECO = :NRENDR, "
                       "DE_COMPLEMENTO_ENDR = :COMPL, NM_BAIR = :NMBAIR, CD_CEP = :CDCEP, ID_MUNC = :IDMUNC, DE_MAIL = :DEMAIL, "
                       "CD_REG_ATUACAO = :REGIAO, DE_ENDR_CORRESP = :DEENDRC, NR_ENDR_CORRESP = :NRENDRC, "
                       "DE_COMPL_CORRESP = :COMPLC, NM_BAIR_CORRESP = :NMBAIRC, CD_CEP_CORRESP = :CDCEPC, "
                       "ID_MUNC_CORRESP = :IDMUNCC "
                       "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND ID_PSOA = 0"))
        .bind(QStringLiteral(":NMFANT"), textoOuNulo(d.nomeFantasia))
        .bind(QStringLiteral(":DEENDR"), textoOuNulo(d.matriz.logradouro))
        .bind(QStringLiteral(":NRENDR"), textoOuNulo(d.matriz.numero))
        .bind(QStringLiteral(":COMPL"), textoOuNulo(d.matriz.complemento))
        .bind(QStringLiteral(":NMBAIR"), textoOuNulo(d.matriz.bairro))
        .bind(QStringLiteral(":CDCEP"), textoOuNulo(d.matriz.cep))
        .bind(QStringLiteral(":IDMUNC"), municipioOuNulo(d.matriz.idMunc))
        .bind(QStringLiteral(":DEMAIL"), textoOuNulo(d.email))
        .bind(QStringLiteral(":REGIAO"), regiao ? QVariant(*regiao) : QVariant(QMetaType(QMetaType::Int)))
        .bind(QStringLiteral(":DEENDRC"), textoOuNulo(d.correspondencia.logradouro))
        .bind(QStringLiteral(":NRENDRC"), textoOuNulo(d.correspondencia.numero))
        .bind(QStringLiteral(":COMPLC"), textoOuNulo(d.correspondencia.complemento))
        .bind(QStringLiteral(":NMBAIRC"), textoOuNulo(d.correspondencia.bairro))
        .bind(QStringLiteral(":CDCEPC"), textoOuNulo(d.correspondencia.cep))
        .bind(QStringLiteral(":IDMUNCC"), municipioOuNulo(d.correspondencia.idMunc))
        .bind(kOper, m_codOper)
        .bind(kData, d.periodo)
        .executar();

    // The fax: a cleared fax is removed rather than left behind unseen.
    const bool temFax = m_pessoas.Fax(0, d.periodo).has_value();
    // There is no fax when both code and number are blank. The fax is the operator's phone with
    // sequence 0.
    const bool faxVazio = vazio(d.faxCodigo) && vazio(d.faxNumero);
    // faxCodigo goes to CD_DDI for a fax abroad and to CD_DDD otherwise, with the other column
    // bound NULL.
    const QVariant ddi = textoOuNulo(d.faxExterior ? d.faxCodigo : QString());
    const QVariant ddd = textoOuNulo(d.faxExterior ? QString() : d.faxCodigo);
    // Four cases: cleared and stored deletes the row; filled and stored updates it; filled and not
    // stored inserts it as "N"; cleared and not stored writes nothing.
    if (faxVazio && temFax) {
        Consulta(m_db, QStringLiteral("DELETE FROM TELEFONESPESSOAS WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND ID_PSOA = 0 "
                                      "AND NR_SEQL_TELF = 0"))
            .bind(kOper, m_codOper)
            .bind(kData, d.periodo)
            .executar();
    } else if (!faxVazio && temFax) {
        Consulta(m_db, QStringLiteral("UPDATE TELEFONESPESSOAS SET TP_TELF = 'F', CD_DDI = :DDI, CD_DDD = :DDD, NR_TELF = :NRTELF "
                                      "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND ID_PSOA = 0 AND NR_SEQL_TELF = 0"))
            .bind(QStringLiteral(":DDI"), ddi)
            .bind(QStringLiteral(":DDD"), ddd)
            .bind(QStringLiteral(":NRTELF"), textoOuNulo(d.faxNumero))
            .bind(kOper, m_codOper)
            .bind(kData, d.periodo)
            .executar();
    } else if (!faxVazio) {
        Consulta(m_db, QStringLiteral("INSERT INTO TELEFONESPESSOAS (CD_OPER, DT_INIC_VIGN, ID_PSOA, NR_SEQL_TELF, TP_TELF, CD_DDI, CD_DDD, "
                                      "NR_TELF, LG_ALTR_TRAM) VALUES (:CDOPER, :DTVIGN, 0, 0, 'F', :DDI, :DDD, :NRTELF, 'N')"))
            .bind(kOper, m_codOper)
            .bind(kData, d.periodo)
            .bind(QStringLiteral(":DDI"), ddi)
            .bind(QStringLiteral(":DDD"), ddd)
            .bind(QStringLiteral(":NRTELF"), textoOuNulo(d.faxNumero))
            .executar();
    }

    // Phones changed here also find out whether the phone dialog of another station
    // changed them since they were loaded.
    if (d.telefonesAlterados)
        m_pessoas.gravaTelefones(0, d.periodo, d.telefones);
    // Municipalities are written only when a list was supplied, so nullopt leaves the stored ones
    // untouched.
    if (d.municipiosAtuacao)
        RegiaoAtuacao::Grava(m_db, m_codOper, d.periodo, *d.municipiosAtuacao);
    transacao.confirmar();
    // Versions are accepted only after the commit, so a failed save leaves the loaded version as
    // the one checked next time.
    m_versao.aceitar();
    // The phone version is accepted after the commit, in the same way.
    m_pessoas.aceitarTelefones();
    // What was saved is what the next save is compared with.
    m_carregados.insert(d.periodo, Carregado{lerPeriodo(d.periodo), RegiaoAtuacao::Carrega(m_db, m_codOper, d.periodo)});
}

// Brings the operator's PESSOAS row in line with the listing's document and name and marks it "A".
// A row that already matches is not touched, and NULL columns compare as empty.
void CadastroComplementar::alinhaPessoaOperadora(const OperadoraLista &lista)
{
    Consulta(m_db, QStringLiteral("UPDATE PESSOAS SET CD_CPF_CNPJ = :DOCUMENTO, NM_PSOA = :NOME, LG_ALTR_TRAM = 'A' "
                                  "WHERE CD_OPER = :CDOPER AND ID_PSOA = 0 "
                                  "AND (COALESCE(CD_CPF_CNPJ, '') <> :DOCUMENTO OR COALESCE(NM_PSOA, '') <> :NOME)"))
        .bind(QStringLiteral(":DOCUMENTO"), lista.documento)
        .bind(QStringLiteral(":NOME"), lista.nome)
        .bind(kOper, m_codOper)
        .executar();
}

// Creates an empty period on a valid, free date. It makes a person row from PESSOAS and copies the
// newest classification without the responsible e-mail. Returns false, writing nothing, for an
// invalid or existing date.
bool CadastroComplementar::incluiPeriodo(const QDate &data)
{
    if (!data.isValid() || existePeriodo(data))
        return false;
    // Passing an invalid date makes lerClassificacao return the newest period's classification.
    const Classificacao recente = lerClassificacao(m_db, m_codOper, {});
    const OperadoraLista lista = operadoraLista();
    // The listing applies only from 2005 on and only when the operator is listed, so a 2004-07-01
    // period ignores it.
    const bool daLista = data >= k2005 && lista.existe;

    Transacao transacao(m_db);
    if (daLista)
        alinhaPessoaOperadora(lista);
    Consulta(m_db, QStringLiteral("INSERT INTO DADOSPESSOAS (CD_OPER, DT_INIC_VIGN, ID_PSOA, TP_PSOA, NM_PSOA, CD_CPF_CNPJ, NM_FANT, LG_ALTR_TRAM) "
                                  "SELECT CD_OPER, :DTVIGN, 0, COALESCE(TP_PSOA, 'J'), COALESCE(:NOME, NM_PSOA), "
                                  "       COALESCE(:DOCUMENTO, CD_CPF_CNPJ), :FANTASIA, 'N' "
                                  "FROM PESSOAS WHERE CD_OPER = :CDOPER AND ID_PSOA = 0 LIMIT 1"))
        .bind(kData, data)
        .bind(QStringLiteral(":NOME"), daLista ? textoOuNulo(lista.nome) : QVariant(QMetaType(QMetaType::QString)))
        .bind(QStringLiteral(":DOCUMENTO"), daLista ? textoOuNulo(lista.documento) : QVariant(QMetaType(QMetaType::QString)))
        .bind(QStringLiteral(":FANTASIA"), daLista ? textoOuNulo(lista.fantasia) : QVariant(QMetaType(QMetaType::QString)))
        .bind(kOper, m_codOper)
        .executar();
    garanteDadosPessoaInicial(data);

    Classificacao c = recente;
    // The responsible e-mail is not carried into a new period.
    c.emailResponsavel.clear();
    if (daLista) {
        c.modalidade = lista.modalidade;
        c.natureza = lista.natureza;
        // Starts from the newest company kind with no preferred submodality, so the first allowed
        // one by name is taken.
        const auto [submodalidade, sociedade] = classificacaoModalidade(c.modalidade, recente.sociedade, QString());
        c.submodalidade = submodalidade;
        c.sociedade = sociedade;
    }
    insereCadastro(m_db, m_codOper, data, c);
    transacao.confirmar();
    return true;
}

// Creates a period as a copy of the operator's latest person row before the date, together with
// its phones and, from 2005, its municipalities. With no earlier row it falls back to
// incluiPeriodo. From 2005, when the operator is listed, the listing overrides name, document,
// trade name, nature and modality, and the on-screen submodality is kept if still allowed.
bool CadastroComplementar::copiaPeriodo(const QDate &data, const QString &submodalidadeNaTela)
{
    if (!data.isValid() || existePeriodo(data))
        return false;
    // The operator's own previous period, never another person's details date.
    QDate origem;
    {
        Consulta q(m_db, QStringLiteral("SELECT MAX(DT_INIC_VIGN) AS ANTERIOR FROM DADOSPESSOAS "
                                        "WHERE CD_OPER = :CDOPER AND ID_PSOA = 0 AND DT_INIC_VIGN < :DTVIGN"));
        q.bind(kOper, m_codOper).bind(kData, data);
        // For example, with periods on 2004-01-01 and 2006-01-01, a new 2005-07-01 period copies
        // from 2004-01-01.
        origem = q.primeira() ? q.data(QStringLiteral("ANTERIOR")) : QDate();
    }
    if (!origem.isValid())
        return incluiPeriodo(data);

    const OperadoraLista lista = operadoraLista();
    const bool daLista = data >= k2005 && lista.existe;
    // A typed NULL lets COALESCE keep the copied column when the listing does not apply.
    const QVariant nulo(QMetaType(QMetaType::QString));

    Transacao transacao(m_db);
    if (daLista)
        alinhaPessoaOperadora(lista);
    Consulta(m_db, QStringLiteral(
                       "INSERT INTO DADOSPESSOAS (CD_OPER, DT_INIC_VIGN, ID_PSOA, TP_PSOA, CD_CPF_CNPJ, NM_PSOA, NM_FANT, DE_ENDR, "
                       "  NR_ENDERECO, DE_COMPLEMENTO_ENDR, NM_BAIR, CD_CEP, ID_MUNC, DE_MAIL, CD_REG_ATUACAO, DE_ENDR_CORRESP, "
                       "  NR_ENDR_CORRESP, DE_COMPL_CORRESP, NM_BAIR_CORRESP, CD_CEP_CORRESP, ID_MUNC_CORRESP, LG_INAT, NM_MAE, "
                       "  DT_NASCIMENTO, LG_ALTR_TRAM) "
                       "SELECT CD_OPER, :NOVA, ID_PSOA, TP_PSOA, COALESCE(:DOCUMENTO, CD_CPF_CNPJ), COALESCE(:NOME, NM_PSOA), "
                       "  COALESCE(:FANTASIA, NM_FANT), DE_ENDR, NR_ENDERECO, DE_COMPLEMENTO_ENDR, NM_BAIR, CD_CEP, ID_MUNC, DE_MAIL, "
                       "  CD_REG_ATUACAO, DE_ENDR_CORRESP, NR_ENDR_CORRESP, DE_COMPL_CORRESP, NM_BAIR_CORRESP, CD_CEP_CORRESP, "
                       "  ID_MUNC_CORRESP, LG_INAT, NM_MAE, DT_NASCIMENTO, 'N' "
                       "FROM DADOSPESSOAS WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND ID_PSOA = 0"))
        .bind(QStringLiteral(":NOVA"), data)
        .bind(QStringLiteral(":DOCUMENTO"), daLista ? textoOuNulo(lista.documento) : nulo)
        .bind(QStringLiteral(":NOME"), daLista ? textoOuNulo(lista.nome) : nulo)
        .bind(QStringLiteral(":FANTASIA"), daLista ? textoOuNulo(lista.fantasia) : nulo)
        .bind(kOper, m_codOper)
        .bind(kData, origem)
        .executar();

    const Classificacao anterior = lerClassificacao(m_db, m_codOper, origem);
    Classificacao c = anterior;
    // With no CADASTRO row on the source date, the classification comes from the listing, with the
    // company kind taken from the nature.
    if (!anterior.existe) {
        c.natureza = lista.natureza;
        c.modalidade = lista.modalidade;
        c.sociedade = sociedadeDaNatureza(lista.natureza);
    }
    if (daLista) {
        c.modalidade = lista.modalidade;
        c.natureza = lista.natureza;
        const auto [submodalidade, sociedade] = classificacaoModalidade(c.modalidade, c.sociedade, submodalidadeNaTela);
        c.submodalidade = submodalidade;
        c.sociedade = sociedade;
    }
    insereCadastro(m_db, m_codOper, data, c);

    // Phones, including the fax at sequence 0, are copied with their sequence numbers as "N".
    Consulta(m_db, QStringLiteral("INSERT INTO TELEFONESPESSOAS (CD_OPER, DT_INIC_VIGN, ID_PSOA, NR_SEQL_TELF, TP_TELF, CD_DDI, CD_DDD, "
                                  "  NR_TELF, NR_RAML, LG_ALTR_TRAM) "
                                  "SELECT CD_OPER, :NOVA, ID_PSOA, NR_SEQL_TELF, TP_TELF, CD_DDI, CD_DDD, NR_TELF, NR_RAML, 'N' "
                                  "FROM TELEFONESPESSOAS WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND ID_PSOA = 0"))
        .bind(QStringLiteral(":NOVA"), data)
        .bind(kOper, m_codOper)
        .bind(kData, origem)
        .executar();
    // Municipalities are copied only into periods of 2005 or later, the dates from which
    // regiaoHabilitada can ask the region.
    if (data.year() > 2004)
        Consulta(m_db, QStringLiteral("INSERT INTO RL_MUNICIPIO_ATUACAO_OPERADORA (CD_OPER, DT_INIC_VIGN, ID_PSOA, ID_MUNC, LG_ALTR_TRAM) "
                                      "SELECT CD_OPER, :NOVA, ID_PSOA, ID_MUNC, 'N' FROM RL_MUNICIPIO_ATUACAO_OPERADORA "
                                      "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND ID_PSOA = 0"))
            .bind(QStringLiteral(":NOVA"), data)
            .bind(kOper, m_codOper)
            .bind(kData, origem)
            .executar();
    transacao.confirmar();
    return true;
}

// Deletes the period's operator rows in four tables, in one transaction. Before any DELETE it
// checks, against carregadoEm, the quadro's version and the operator's phone version for that
// period.
void CadastroComplementar::excluiPeriodo(const QDate &data, const QDateTime &carregadoEm)
{
    Transacao transacao(m_db);
    VersaoQuadro::conferirPeriodo(m_db, m_codOper, {quadroVersao()}, VersaoQuadro::chave(data), carregadoEm);
    VersaoQuadro::conferirPeriodo(m_db, m_codOper, {CadastroPessoas::quadroTelefones()}, CadastroPessoas::chaveTelefones(0, data),
                                  carregadoEm);
    // Only rows with ID_PSOA 0 are deleted, so other people's data on the same date stays.
    for (const QString &tabela : {QStringLiteral("TELEFONESPESSOAS"), QStringLiteral("DADOSPESSOAS"), QStringLiteral("CADASTRO"),
                                  QStringLiteral("RL_MUNICIPIO_ATUACAO_OPERADORA")}) {
        // Table names are program constants.
        Consulta(m_db, QStringLiteral("DELETE FROM %1 WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND ID_PSOA = 0").arg(tabela))
            .bind(kOper, m_codOper)
            .bind(kData, data)
            .executar();
    }
    transacao.confirmar();
}

} // namespace kelpa
