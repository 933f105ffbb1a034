/*
 * Keeps an operator's persons, their dated details, and their phones and fax in the PESSOAS,
 * DADOSPESSOAS and TELEFONESPESSOAS tables, with every statement limited to the operator's code. A
 * person is created by criaPessoa with a free number and one details row dated DataInicial, and is
 * then filled by grava. carrega reads the person joined with its earliest details row, plus the
 * fax. Two VersaoQuadro objects guard concurrent edits: carrega and carregaTelefones remember a
 * key before reading, the writers check that key before writing, and they accept it after
 * committing. The fax is stored as phone sequence 0 with type 'F', ordinary phones as type 'T'.
 */
#include "CadastroPessoas.h"

#include "app/NumeracaoLivre.h"

#include "Municipios.h"

#include "app/DtConexao.h"
#include "app/Utilitarios.h"
#include "app/banco/DriverBanco.h"
#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"

#include <algorithm>

namespace kelpa {

namespace {

// Placeholder names shared by most statements. Each bind must use exactly the name that appears in
// the SQL text.
const QString kOper = QStringLiteral(":CDOPER");
const QString kPessoa = QStringLiteral(":IDPSOA");
const QString kData = QStringLiteral(":DTVIGN");

// Empty text becomes a typed null, so blank fields are stored as NULL rather than as an empty
// string.
QVariant textoOuNulo(const QString &texto)
{
    return texto.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(texto);
}

// Codes, number and extension are trimmed, so comparisons and displays see no surrounding blanks.
// The type and transmission state are kept as read.
Telefone lerTelefone(const Consulta &q)
{
    Telefone t;
    t.sequencia = static_cast<int>(q.inteiro(QStringLiteral("NR_SEQL_TELF")));
    t.tipo = q.texto(QStringLiteral("TP_TELF"));
    t.ddi = q.texto(QStringLiteral("CD_DDI")).trimmed();
    t.ddd = q.texto(QStringLiteral("CD_DDD")).trimmed();
    t.numero = q.texto(QStringLiteral("NR_TELF")).trimmed();
    t.ramal = q.texto(QStringLiteral("NR_RAML")).trimmed();
    t.estadoTransmissao = q.texto(QStringLiteral("LG_ALTR_TRAM"));
    return t;
}

// Names sort as people read them, accents and all; ties keep the order of the numbers.
template<typename Linha>
void ordena(QList<Linha> &lista, CadastroPessoas::Coluna coluna, bool decrescente)
{
    std::stable_sort(lista.begin(), lista.end(), [coluna, decrescente](const Linha &a, const Linha &b) {
        // The Nome column sorts by the search key of the name. Any other column sorts by the raw
        // document text.
        const QString ca = coluna == CadastroPessoas::Coluna::Nome ? Municipios::ChavePesquisa(a.nome) : a.documento;
        const QString cb = coluna == CadastroPessoas::Coluna::Nome ? Municipios::ChavePesquisa(b.nome) : b.documento;
        // Equal keys fall back to the person number, in the same direction. For example, two equal
        // names with numbers 3 and 7 sort 3, 7 ascending and 7, 3 descending.
        if (ca == cb)
            return decrescente ? a.idPsoa > b.idPsoa : a.idPsoa < b.idPsoa;
        return decrescente ? ca > cb : ca < cb;
    });
}

// One column list shared by every phone SELECT, so lerTelefone always finds each column it reads.
const QString kColunasTelefone = QStringLiteral("NR_SEQL_TELF, TP_TELF, CD_DDI, CD_DDD, NR_TELF, NR_RAML, LG_ALTR_TRAM");

} // namespace

// When exterior() holds, the DDI is shown with a plus sign, e.g. "(55+)". Otherwise the DDD is
// shown followed by a space, e.g. "(11 )".
QString Telefone::textoArea() const
{
    if (exterior())
        return QStringLiteral("(%1+)").arg(ddi.trimmed());
    return QStringLiteral("(%1 )").arg(ddd.trimmed());
}

// Two version trackers over the same database and operator: one for the person quadro "PESSOAS"
// and one for the phone quadro. The phone tracker is keyed per person and date.
CadastroPessoas::CadastroPessoas(const QSqlDatabase &db, QString codOper)
    : m_db(db)
    , m_codOper(std::move(codOper))
    , m_versao(m_db, m_codOper, QStringLiteral("PESSOAS"))
    , m_versaoTelefones(m_db, m_codOper, quadroTelefones())
{
}

QString CadastroPessoas::quadroTelefones()
{
    return QStringLiteral("TELEFONESPESSOAS");
}

// The key joins the person's key and the date's key with a slash. The same person therefore has
// separate keys at two dates.
QString CadastroPessoas::chaveTelefones(int idPsoa, const QDate &data)
{
    return VersaoQuadro::chave(idPsoa) + QLatin1Char('/') + VersaoQuadro::chave(data);
}

QList<Telefone> CadastroPessoas::carregaTelefones(int idPsoa, const QDate &data) const
{
    // Remembered before the reading: a change saved during it counts as after it.
    const QString chave = chaveTelefones(idPsoa, data);
    m_versaoTelefones.lembrar(chave);
    QList<Telefone> telefones = telefonesDaPessoa(idPsoa, data);
    // This stored list is the baseline that telefonesAlterados compares against when
    // conferirTelefones finds a change.
    m_telefonesLidos.insert(chave, telefones);
    return telefones;
}

void CadastroPessoas::conferirTelefones(int idPsoa, const QDate &data)
{
    // The callback lets the tracker describe a conflict by listing the phones that differ from the
    // baseline read earlier.
    m_versaoTelefones.conferir(chaveTelefones(idPsoa, data), [this, idPsoa, data] { return telefonesAlterados(idPsoa, data); });
}

// Only keys already read through carregaTelefones are refreshed. This object's own writes then do
// not show up as someone else's change, and keys never read get no baseline.
void CadastroPessoas::relerTelefones(int idPsoa, const QDate &data) const
{
    const QString chave = chaveTelefones(idPsoa, data);
    if (m_telefonesLidos.contains(chave))
        m_telefonesLidos.insert(chave, telefonesDaPessoa(idPsoa, data));
}

void CadastroPessoas::aceitarTelefones()
{
    m_versaoTelefones.aceitar();
}

// Lists phones now stored that are not in the baseline (new or changed), then baseline phones
// whose sequence is gone. For example, if sequence 1 changed and sequence 2 was deleted, 1 is
// listed once with its new text and 2 with its old text.
QStringList CadastroPessoas::telefonesAlterados(int idPsoa, const QDate &data) const
{
    const QList<Telefone> lidos = m_telefonesLidos.value(chaveTelefones(idPsoa, data));
    const QList<Telefone> agora = telefonesDaPessoa(idPsoa, data);
    const auto texto = [](const Telefone &t) { return QStringLiteral("%1 %2").arg(t.textoArea(), t.numero.trimmed()); };
    QStringList alterados;
    for (const Telefone &t : agora)
        if (!lidos.contains(t))
            alterados << texto(t);
    for (const Telefone &t : lidos)
        if (std::none_of(agora.cbegin(), agora.cend(), [&t](const Telefone &a) { return a.sequencia == t.sequencia; }))
            alterados << texto(t);
    return alterados;
}

// Asks the database driver for the next ID_PSOA, counted only among this operator's persons.
int CadastroPessoas::proximaPessoa() const
{
    return static_cast<int>(DriverBanco::de(m_db).proximoNumero(m_db, QStringLiteral("PESSOAS"), QStringLiteral("ID_PSOA"),
                                                               QStringLiteral("CD_OPER = :CDOPER"), {{kOper, m_codOper}}));
}

// Gives the operator's earliest start date in LISTAOPERADORAS, but never earlier than 2001-01-01.
// With no row or a null date, the floor itself is returned. A later start date is returned
// unchanged.
QDate CadastroPessoas::DataInicial() const
{
    Consulta q(m_db, QStringLiteral("SELECT MIN(DT_INIC_VIGN) AS INICIO FROM LISTAOPERADORAS WHERE CD_OPER = :CDOPER"));
    q.bind(kOper, m_codOper);
    const QDate inicio = q.primeira() ? q.data(QStringLiteral("INICIO")) : QDate();
    const QDate piso(2001, 1, 1);
    return inicio.isValid() && inicio > piso ? inicio : piso;
}

// Only "F" and "J" are accepted, and any other type throws before anything is written. Both rows
// are written inside one transaction, with state 'N', so a new person starts with exactly one
// details row dated DataInicial.
int CadastroPessoas::criaPessoa(const QString &tipo)
{
    if (tipo != QLatin1String("F") && tipo != QLatin1String("J"))
        throw ErroBanco(QStringLiteral("Tipo de pessoa inválido: %1").arg(tipo));
    Transacao transacao(m_db);
    // NumeracaoLivre supplies the free number for the operator, and the callback binds it into the
    // PESSOAS insert. The number it returns becomes the person's id.
    const int id = static_cast<int>(
        NumeracaoLivre(m_db, QStringLiteral("PESSOAS"), QStringLiteral("ID_PSOA"), QStringLiteral("CD_OPER = :CDOPER"), {{kOper, m_codOper}})
            .inserir(QStringLiteral("INSERT INTO PESSOAS (CD_OPER, ID_PSOA, TP_PSOA, LG_ALTR_TRAM) VALUES (:CDOPER, :IDPSOA, :TPPSOA, 'N')"),
                     [&](Consulta &c, qint64 numero) {
                         c.bind(kOper, m_codOper).bind(kPessoa, numero).bind(QStringLiteral(":TPPSOA"), tipo);
                     }));
    Consulta(m_db, QStringLiteral("INSERT INTO DADOSPESSOAS (CD_OPER, DT_INIC_VIGN, ID_PSOA, TP_PSOA, LG_ALTR_TRAM) "
                                  "VALUES (:CDOPER, :DTVIGN, :IDPSOA, :TPPSOA, 'N')"))
        .bind(kOper, m_codOper)
        .bind(kData, DataInicial())
        .bind(kPessoa, id)
        .bind(QStringLiteral(":TPPSOA"), tipo)
        .executar();
    transacao.confirmar();
    return id;
}

// Creates the bare person, then reads it back to get the details date and the two transmission
// states, which grava and gravaFax need. Only then is the caller's data written over the new rows.
int CadastroPessoas::inclui(DadosPessoa dados)
{
    Transacao transacao(m_db);
    dados.idPsoa = criaPessoa(dados.tipo);
    // Reading through carrega also remembers the person's version key, so grava's conferir has a
    // key to check.
    const auto criada = carrega(dados.idPsoa);
    dados.dataDados = criada->dataDados;
    dados.estadoPessoa = criada->estadoPessoa;
    dados.estadoDados = criada->estadoDados;
    grava(dados);
    transacao.confirmar();
    return dados.idPsoa;
}

void CadastroPessoas::excluiPessoaNova(int idPsoa)
{
    // Ids of zero or below are ignored, so the operator's own person 0 is never removed this way.
    if (idPsoa <= 0)
        return;
    Transacao transacao(m_db);
    // Rows are deleted child tables first, then the person. Unlike excluiPessoa, there is no link
    // check and no filter on transmission state.
    for (const QString &tabela : {QStringLiteral("TELEFONESPESSOAS"), QStringLiteral("DADOSPESSOAS"), QStringLiteral("PESSOAS")}) {
        // Table names are program constants.
        Consulta(m_db, QStringLiteral("DELETE FROM %1 WHERE CD_OPER = :CDOPER AND ID_PSOA = :IDPSOA").arg(tabela))
            .bind(kOper, m_codOper)
            .bind(kPessoa, idPsoa)
            .executar();
    }
    transacao.confirmar();
}

std::optional<DadosPessoa> CadastroPessoas::carrega(int idPsoa) const
{
    // The key is remembered before the reading, so a change saved during the read counts as after
    // it.
    m_versao.lembrar(VersaoQuadro::chave(idPsoa));
    // A person normally has one details row; when it has more, the first one is the person's.
    Consulta q(m_db, QStringLiteral(
                         "SELECT P.TP_PSOA AS TIPO, P.NM_PSOA AS NOME, P.CD_CPF_CNPJ AS DOCUMENTO, P.LG_ESTRANGEIRO, "
                         "       P.LG_ALTR_TRAM AS ESTADO_PESSOA, D.DT_INIC_VIGN, D.NM_MAE, D.NM_FANT, D.DT_NASCIMENTO, "
                         "       D.DE_ENDR, D.NR_ENDERECO, D.DE_COMPLEMENTO_ENDR, D.NM_BAIR, D.CD_CEP, D.DE_MAIL, D.LG_INAT, "
                         "       D.ID_MUNC, D.LG_ALTR_TRAM AS ESTADO_DADOS, M.NM_MUNC, M.CD_UF "
                         "FROM PESSOAS P "
                         "JOIN DADOSPESSOAS D ON D.CD_OPER = P.CD_OPER AND D.ID_PSOA = P.ID_PSOA "
                         "LEFT JOIN TB_MUNICIPIOS M ON M.ID_MUNC = D.ID_MUNC "
                         "WHERE P.CD_OPER = :CDOPER AND P.ID_PSOA = :IDPSOA "
                         "ORDER BY D.DT_INIC_VIGN LIMIT 1"));
    q.bind(kOper, m_codOper).bind(kPessoa, idPsoa);
    if (!q.primeira())
        return std::nullopt;
    DadosPessoa d;
    d.idPsoa = idPsoa;
    d.tipo = q.texto(QStringLiteral("TIPO")).trimmed();
    // A person whose type is blank is read as natural ("F").
    if (d.tipo.isEmpty())
        d.tipo = QStringLiteral("F");
    d.nome = q.texto(QStringLiteral("NOME"));
    d.documento = q.texto(QStringLiteral("DOCUMENTO")).trimmed();
    d.estrangeiro = q.texto(QStringLiteral("LG_ESTRANGEIRO")) == QLatin1String("T");
    d.inativa = q.texto(QStringLiteral("LG_INAT")) == QLatin1String("T");
    // segundoNome carries the mother's name for a natural person and the trade name otherwise.
    // grava splits it back the same way.
    d.segundoNome = d.fisica() ? q.texto(QStringLiteral("NM_MAE")) : q.texto(QStringLiteral("NM_FANT"));
    d.nascimento = q.data(QStringLiteral("DT_NASCIMENTO"));
    d.logradouro = q.texto(QStringLiteral("DE_ENDR"));
    d.numero = q.texto(QStringLiteral("NR_ENDERECO"));
    d.complemento = q.texto(QStringLiteral("DE_COMPLEMENTO_ENDR"));
    d.bairro = q.texto(QStringLiteral("NM_BAIR"));
    d.cep = q.texto(QStringLiteral("CD_CEP")).trimmed();
    d.email = q.texto(QStringLiteral("DE_MAIL"));
    // A null municipality is read as 0, and grava writes any value of 0 or below back as NULL.
    d.idMunc = q.nulo(QStringLiteral("ID_MUNC")) ? 0 : static_cast<int>(q.inteiro(QStringLiteral("ID_MUNC")));
    d.nomeMunicipio = q.texto(QStringLiteral("NM_MUNC"));
    d.uf = q.texto(QStringLiteral("CD_UF"));
    d.dataDados = q.data(QStringLiteral("DT_INIC_VIGN"));
    d.estadoPessoa = q.texto(QStringLiteral("ESTADO_PESSOA"));
    d.estadoDados = q.texto(QStringLiteral("ESTADO_DADOS"));
    // The fax is looked up at the date of the details row just read, which is the date gravaFax
    // writes it under.
    if (const auto fax = Fax(idPsoa, d.dataDados)) {
        d.faxExterior = fax->exterior();
        d.faxCodigo = fax->codigo();
        d.faxNumero = fax->numero;
    }
    return d;
}

void CadastroPessoas::grava(const DadosPessoa &d)
{
    // Ids of zero or below are refused: person 0 is the operator, which its own quadro maintains.
    if (d.idPsoa <= 0)
        throw ErroBanco(QStringLiteral("A operadora não é alterada pelo cadastro de pessoas."));
    const bool fisica = d.fisica();
    // A foreigner has no Brazilian document: an empty text, not a missing value.
    const QString documento = d.estrangeiro ? QStringLiteral("") : d.documento.trimmed();

    Transacao transacao(m_db);
    // Checks the version remembered by carrega before any update, inside the same transaction as
    // the writes.
    m_versao.conferir(VersaoQuadro::chave(d.idPsoa));
    Consulta(m_db, QStringLiteral("UPDATE PESSOAS SET TP_PSOA = :TPPSOA, NM_PSOA = :NMPSOA, CD_CPF_CNPJ = :DOCUMENTO, "
                                  "LG_ESTRANGEIRO = :ESTRANGEIRO, LG_ALTR_TRAM = :ESTADO "
                                  "WHERE CD_OPER = :CDOPER AND ID_PSOA = :IDPSOA"))
        .bind(QStringLiteral(":TPPSOA"), d.tipo)
        .bind(QStringLiteral(":NMPSOA"), d.nome.trimmed())
        .bind(QStringLiteral(":DOCUMENTO"), documento)
        .bind(QStringLiteral(":ESTRANGEIRO"), d.estrangeiro ? QStringLiteral("T") : QStringLiteral("F"))
        .bind(QStringLiteral(":ESTADO"), EstadoTransmissaoAoGravar(d.estadoPessoa))
        .bind(kOper, m_codOper)
        .bind(kPessoa, d.idPsoa)
        .executar();

    // The details update is filtered only by operator and person, with no date condition.
    Consulta(m_db, QStringLiteral(
                       "UPDATE DADOSPESSOAS SET TP_PSOA = :TPPSOA, CD_CPF_CNPJ = :DOCUMENTO, ID_MUNC = :IDMUNC, NM_PSOA = :NMPSOA, "
                       "DE_ENDR = :DEENDR, NR_ENDERECO = :NRENDERECO, DE_COMPLEMENTO_ENDR = :COMPLEMENTO, NM_BAIR = :NMBAIR, "
                       "CD_CEP = :CDCEP, DE_MAIL = :DEMAIL, LG_INAT = :LGINAT, LG_ALTR_TRAM = :ESTADO, NM_FANT = :NMFANT, "
                       "NM_MAE = :NMMAE, DT_NASCIMENTO = :DTNASCIMENTO "
                       "WHERE CD_OPER = :CDOPER AND ID_PSOA = :IDPSOA"))
        .bind(QStringLiteral(":TPPSOA"), d.tipo)
        // A foreigner's details carry a single blank where the document would be.
        .bind(QStringLiteral(":DOCUMENTO"), d.estrangeiro ? QStringLiteral(" ") : documento)
        .bind(QStringLiteral(":IDMUNC"), d.idMunc > 0 ? QVariant(d.idMunc) : QVariant(QMetaType(QMetaType::Int)))
        .bind(QStringLiteral(":NMPSOA"), d.nome.trimmed())
        .bind(QStringLiteral(":DEENDR"), textoOuNulo(d.logradouro.trimmed()))
        .bind(QStringLiteral(":NRENDERECO"), textoOuNulo(d.numero.trimmed()))
        .bind(QStringLiteral(":COMPLEMENTO"), textoOuNulo(d.complemento.trimmed()))
        .bind(QStringLiteral(":NMBAIR"), textoOuNulo(d.bairro.trimmed()))
        .bind(QStringLiteral(":CDCEP"), textoOuNulo(d.cep.trimmed()))
        .bind(QStringLiteral(":DEMAIL"), textoOuNulo(d.email.trimmed()))
        .bind(QStringLiteral(":LGINAT"), d.inativa ? QStringLiteral("T") : QStringLiteral("F"))
        .bind(QStringLiteral(":ESTADO"), EstadoTransmissaoAoGravar(d.estadoDados))
        .bind(QStringLiteral(":NMFANT"), textoOuNulo(fisica ? QString() : d.segundoNome.trimmed()))
        .bind(QStringLiteral(":NMMAE"), textoOuNulo(fisica ? d.segundoNome.trimmed() : QString()))
        .bind(QStringLiteral(":DTNASCIMENTO"), fisica ? d.nascimento : QDate())
        .bind(kOper, m_codOper)
        .bind(kPessoa, d.idPsoa)
        .executar();

    // The fax goes in the same transaction, so a failure there also leaves the details without a
    // commit.
    gravaFax(d);
    transacao.confirmar();
    // Accepted only after the commit, so a failed save leaves the remembered version as it was.
    m_versao.aceitar();
}

// With no fax row and no number typed, nothing is written. With an existing row, the row is
// updated even if the number is now empty. The code is stored as DDI when the fax is foreign and
// as DDD otherwise, and the other column is left null.
void CadastroPessoas::gravaFax(const DadosPessoa &d)
{
    const auto fax = Fax(d.idPsoa, d.dataDados);
    const QString numero = d.faxNumero.trimmed();
    if (!fax && numero.isEmpty())
        return;
    const QString codigo = d.faxCodigo.trimmed();
    const QVariant ddi = textoOuNulo(d.faxExterior ? codigo : QString());
    const QVariant ddd = textoOuNulo(d.faxExterior ? QString() : codigo);
    if (!fax) {
        // A new fax row always takes sequence 0, type 'F' and state 'N', under the details date.
        Consulta(m_db, QStringLiteral("INSERT INTO TELEFONESPESSOAS (CD_OPER, DT_INIC_VIGN, ID_PSOA, NR_SEQL_TELF, TP_TELF, "
                                      "CD_DDI, CD_DDD, NR_TELF, LG_ALTR_TRAM) "
                                      "VALUES (:CDOPER, :DTVIGN, :IDPSOA, 0, 'F', :DDI, :DDD, :NRTELF, 'N')"))
            .bind(kOper, m_codOper)
            .bind(kData, d.dataDados)
            .bind(kPessoa, d.idPsoa)
            .bind(QStringLiteral(":DDI"), ddi)
            .bind(QStringLiteral(":DDD"), ddd)
            .bind(QStringLiteral(":NRTELF"), numero)
            .executar();
        return;
    }
    Consulta(m_db, QStringLiteral("UPDATE TELEFONESPESSOAS SET TP_TELF = 'F', CD_DDI = :DDI, CD_DDD = :DDD, NR_TELF = :NRTELF, "
                                  "LG_ALTR_TRAM = :ESTADO "
                                  "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND ID_PSOA = :IDPSOA AND NR_SEQL_TELF = 0"))
        .bind(QStringLiteral(":DDI"), ddi)
        .bind(QStringLiteral(":DDD"), ddd)
        .bind(QStringLiteral(":NRTELF"), numero)
        .bind(QStringLiteral(":ESTADO"), EstadoTransmissaoAoGravar(fax->estadoTransmissao))
        .bind(kOper, m_codOper)
        .bind(kData, d.dataDados)
        .bind(kPessoa, d.idPsoa)
        .executar();
}

// The subquery picks, for each person, the latest details date not after the given date. For
// example, with rows dated 2001-01-01 and 2005-01-01 and a date of 2004-06-30, the 2001 row is
// used. A person whose details all start after the date is left out, and person 0 is always
// excluded.
QList<DadosPessoa> CadastroPessoas::pessoasEmVigor(const QString &tipo, const QDate &data) const
{
    // One row a person: the details in force on the date. A person normally has one
    // details row, but a person once per row would be listed twice.
    Consulta q(m_db, QStringLiteral(
                       "SELECT P.ID_PSOA, P.TP_PSOA, P.NM_PSOA, P.CD_CPF_CNPJ, P.LG_ESTRANGEIRO, P.LG_ALTR_TRAM AS ESTADO_PESSOA, "
                       "       D.DT_INIC_VIGN, D.NM_MAE, D.NM_FANT, D.DT_NASCIMENTO, D.DE_ENDR, D.NR_ENDERECO, "
                       "       D.DE_COMPLEMENTO_ENDR, D.NM_BAIR, D.CD_CEP, D.DE_MAIL, D.LG_INAT, D.ID_MUNC, "
                       "       D.LG_ALTR_TRAM AS ESTADO_DADOS, M.NM_MUNC, M.CD_UF "
                       "FROM DADOSPESSOAS D "
                       "JOIN PESSOAS P ON P.CD_OPER = D.CD_OPER AND P.ID_PSOA = D.ID_PSOA "
                       "LEFT JOIN TB_MUNICIPIOS M ON M.ID_MUNC = D.ID_MUNC "
                       "WHERE D.CD_OPER = :CDOPER AND D.ID_PSOA <> 0 AND P.TP_PSOA = :TPPSOA "
                       "  AND D.DT_INIC_VIGN = (SELECT MAX(X.DT_INIC_VIGN) FROM DADOSPESSOAS X "
                       "                         WHERE X.CD_OPER = D.CD_OPER AND X.ID_PSOA = D.ID_PSOA "
                       "                           AND X.DT_INIC_VIGN <= :DTVIGN)"));
    // No date asks for the newest details of everyone.
    q.bind(kOper, m_codOper)
        .bind(QStringLiteral(":TPPSOA"), tipo)
        .bind(kData, data.isValid() ? data : QDate(9999, 12, 31))
        .executar();
    QList<DadosPessoa> lista;
    while (q.proxima()) {
        DadosPessoa d;
        d.idPsoa = static_cast<int>(q.inteiro(QStringLiteral("ID_PSOA")));
        d.tipo = q.texto(QStringLiteral("TP_PSOA")).trimmed();
        d.nome = q.texto(QStringLiteral("NM_PSOA")).trimmed();
        d.documento = q.texto(QStringLiteral("CD_CPF_CNPJ")).trimmed();
        d.estrangeiro = q.texto(QStringLiteral("LG_ESTRANGEIRO")) == QLatin1String("T");
        d.inativa = q.texto(QStringLiteral("LG_INAT")) == QLatin1String("T");
        // Unlike carrega, every text read here is trimmed.
        d.segundoNome = (d.fisica() ? q.texto(QStringLiteral("NM_MAE")) : q.texto(QStringLiteral("NM_FANT"))).trimmed();
        d.nascimento = q.data(QStringLiteral("DT_NASCIMENTO"));
        d.logradouro = q.texto(QStringLiteral("DE_ENDR")).trimmed();
        d.numero = q.texto(QStringLiteral("NR_ENDERECO")).trimmed();
        d.complemento = q.texto(QStringLiteral("DE_COMPLEMENTO_ENDR")).trimmed();
        d.bairro = q.texto(QStringLiteral("NM_BAIR")).trimmed();
        d.cep = q.texto(QStringLiteral("CD_CEP")).trimmed();
        d.email = q.texto(QStringLiteral("DE_MAIL")).trimmed();
        d.idMunc = q.nulo(QStringLiteral("ID_MUNC")) ? 0 : static_cast<int>(q.inteiro(QStringLiteral("ID_MUNC")));
        d.nomeMunicipio = q.texto(QStringLiteral("NM_MUNC")).trimmed();
        d.uf = q.texto(QStringLiteral("CD_UF")).trimmed();
        d.dataDados = q.data(QStringLiteral("DT_INIC_VIGN"));
        d.estadoPessoa = q.texto(QStringLiteral("ESTADO_PESSOA"));
        d.estadoDados = q.texto(QStringLiteral("ESTADO_DADOS"));
        lista << d;
    }
    return lista;
}

std::optional<ItemPessoa> CadastroPessoas::pessoa(int idPsoa) const
{
    // No filter on person 0 here, so the operator's own row is returned when it exists.
    Consulta q(m_db, QStringLiteral("SELECT ID_PSOA, NM_PSOA, CD_CPF_CNPJ, TP_PSOA FROM PESSOAS WHERE CD_OPER = :CDOPER AND ID_PSOA = :IDPSOA"));
    q.bind(kOper, m_codOper).bind(kPessoa, idPsoa);
    if (!q.primeira())
        return std::nullopt;
    return ItemPessoa{idPsoa, q.texto(QStringLiteral("NM_PSOA")), q.texto(QStringLiteral("CD_CPF_CNPJ")).trimmed(),
                      q.texto(QStringLiteral("TP_PSOA"))};
}

// The format is checked first, as CNPJ for "J" and as CPF for any other type. The duplicate search
// skips idPsoa itself, so a person keeping its own document is Valido. With 0, every person except
// the operator is compared.
CadastroPessoas::SituacaoDocumento CadastroPessoas::confereDocumento(const QString &documento, const QString &tipo, int idPsoa) const
{
    const QString d = documento.trimmed();
    if (!DocumentoValido(d, tipo == QLatin1String("J") ? TipoDocumento::Cnpj : TipoDocumento::Cpf))
        return SituacaoDocumento::Invalido;
    Consulta q(m_db, QStringLiteral("SELECT 1 FROM PESSOAS WHERE CD_OPER = :CDOPER AND CD_CPF_CNPJ = :DOCUMENTO AND ID_PSOA <> :IDPSOA"));
    q.bind(kOper, m_codOper).bind(QStringLiteral(":DOCUMENTO"), d).bind(kPessoa, idPsoa);
    return q.primeira() ? SituacaoDocumento::Duplicado : SituacaoDocumento::Valido;
}

// Valido gives an empty text. The duplicate messages contain a carriage return between their two
// sentences.
QString CadastroPessoas::mensagemDocumento(SituacaoDocumento situacao, const QString &tipo)
{
    const bool cnpj = tipo == QLatin1String("J");
    switch (situacao) {
    case SituacaoDocumento::Valido: return {};
    case SituacaoDocumento::Invalido:
        return cnpj ? QStringLiteral("CNPJ inválido. Digite corretamente!!") : QStringLiteral("CPF inválido. Digite corretamente!!");
    case SituacaoDocumento::Duplicado:
        return cnpj ? QStringLiteral("Já existe pessoa cadastrada com este CNPJ!!!\rDigite o CNPJ correto!!")
                    : QStringLiteral("Já existe pessoa cadastrada com este CPF!!!\rDigite o CPF correto!!");
    }
    return {};
}

// The inactivity test also leaves out persons whose flag is 'T'. Only persons with at least one
// details row whose flag is neither null, empty nor 'T' are listed.
QList<ItemPessoa> CadastroPessoas::Lista(FiltroTipo filtro, bool apenasAdministradores, Coluna coluna, bool decrescente) const
{
    // An empty inactivity flag belongs to a person whose data were never saved: not offered.
    QString sql = QStringLiteral("SELECT P.ID_PSOA, P.NM_PSOA, P.CD_CPF_CNPJ, P.TP_PSOA FROM PESSOAS P "
                                 "WHERE P.CD_OPER = :CDOPER AND P.ID_PSOA <> 0 "
                                 "AND EXISTS (SELECT 1 FROM DADOSPESSOAS D WHERE D.CD_OPER = P.CD_OPER AND D.ID_PSOA = P.ID_PSOA "
                                 "            AND D.LG_INAT IS NOT NULL AND D.LG_INAT NOT IN ('T', '')) ");
    if (filtro != FiltroTipo::Ambas)
        sql += QStringLiteral("AND P.TP_PSOA = :TPPSOA ");
    // Keeps only persons that have a row in ADMINISTRADORES for this operator.
    if (apenasAdministradores)
        sql += QStringLiteral("AND EXISTS (SELECT 1 FROM ADMINISTRADORES A WHERE A.CD_OPER = P.CD_OPER AND A.ID_PSOA = P.ID_PSOA) ");
    Consulta q(m_db, sql);
    q.bind(kOper, m_codOper);
    if (filtro != FiltroTipo::Ambas)
        q.bind(QStringLiteral(":TPPSOA"), filtro == FiltroTipo::Fisicas ? QStringLiteral("F") : QStringLiteral("J"));
    q.executar();
    QList<ItemPessoa> lista;
    while (q.proxima())
        lista << ItemPessoa{static_cast<int>(q.inteiro(QStringLiteral("ID_PSOA"))), q.texto(QStringLiteral("NM_PSOA")),
                            q.texto(QStringLiteral("CD_CPF_CNPJ")).trimmed(), q.texto(QStringLiteral("TP_PSOA"))};
    // Sorting happens in memory through ordena, so names compare by their search key rather than
    // by database collation.
    ordena(lista, coluna, decrescente);
    return lista;
}

// Unlike Lista, this has no check on the details rows, so inactive and never-saved persons appear
// too, each with its transmission state.
QList<PessoaCadastrada> CadastroPessoas::listaCadastro(const QString &tipo, Coluna coluna, bool decrescente) const
{
    // Person 0 is the operator itself, kept by its own quadro.
    Consulta q(m_db, QStringLiteral("SELECT ID_PSOA, NM_PSOA, CD_CPF_CNPJ, TP_PSOA, LG_ALTR_TRAM FROM PESSOAS "
                                    "WHERE CD_OPER = :CDOPER AND TP_PSOA = :TPPSOA AND ID_PSOA <> 0"));
    q.bind(kOper, m_codOper).bind(QStringLiteral(":TPPSOA"), tipo).executar();
    QList<PessoaCadastrada> lista;
    while (q.proxima())
        lista << PessoaCadastrada{static_cast<int>(q.inteiro(QStringLiteral("ID_PSOA"))), q.texto(QStringLiteral("NM_PSOA")),
                                  q.texto(QStringLiteral("CD_CPF_CNPJ")).trimmed(), q.texto(QStringLiteral("LG_ALTR_TRAM")).trimmed()};
    ordena(lista, coluna, decrescente);
    return lista;
}

QString CadastroPessoas::documentoLista(const QString &documento)
{
    const QString t = documento.trimmed();
    // Only 11- or 14-character documents are formatted. A foreigner's blank document or any other
    // length shows as empty.
    return t.size() == 11 || t.size() == 14 ? FormataDocumento(t) : QString();
}

const QStringList &CadastroPessoas::tabelasVinculo()
{
    // Built once on first call. Its order sets which table tabelaVinculo reports first.
    static const QStringList tabelas = {QStringLiteral("ADMINISTRADORES"), QStringLiteral("CADASTRO"), QStringLiteral("DEPENDENCIAS"),
                                        QStringLiteral("DIRETORRELACOES"), QStringLiteral("PARTICIPACOES"),
                                        QStringLiteral("PARTICIPADAS"), QStringLiteral("RESPONSAVEIS")};
    return tabelas;
}

// Returns the first table in tabelasVinculo that still links the person, then checks whether any
// branch names the person as responsible. An empty result means nothing refers to the person.
QString CadastroPessoas::tabelaVinculo(int idPsoa) const
{
    for (const QString &tabela : tabelasVinculo())
        if (!DtConexao::PessoaSemVinculo(m_db, m_codOper, tabela, idPsoa))
            return tabela;
    // A branch names its person in charge too; deleting that person would leave the
    // branch pointing at nobody.
    Consulta q(m_db, QStringLiteral("SELECT CD_OPER FROM DEPENDENCIAS WHERE CD_OPER = :CDOPER AND ID_PSOA_RESP = :IDPSOA LIMIT 1"));
    q.bind(kOper, m_codOper).bind(kPessoa, idPsoa);
    return q.primeira() ? QStringLiteral("DEPENDENCIAS") : QString();
}

bool CadastroPessoas::excluiPessoa(int idPsoa)
{
    // The operator's person 0 is refused with an exception rather than a false return.
    if (idPsoa <= 0)
        throw ErroBanco(QStringLiteral("A operadora não é excluída pelo cadastro de pessoas."));
    Transacao transacao(m_db);
    // A linked person is not deleted, and false tells the caller so; the transaction is left
    // without a commit.
    if (!tabelaVinculo(idPsoa).isEmpty())
        return false;
    // Only rows still in state 'N' are deleted, so rows in any other transmission state stay. The
    // call still returns true.
    for (const QString &tabela : {QStringLiteral("TELEFONESPESSOAS"), QStringLiteral("DADOSPESSOAS"), QStringLiteral("PESSOAS")}) {
        // Table names are program constants.
        Consulta(m_db, QStringLiteral("DELETE FROM %1 WHERE CD_OPER = :CDOPER AND ID_PSOA = :IDPSOA AND LG_ALTR_TRAM = 'N'").arg(tabela))
            .bind(kOper, m_codOper)
            .bind(kPessoa, idPsoa)
            .executar();
    }
    transacao.confirmar();
    return true;
}

std::optional<ItemPessoa> CadastroPessoas::primeiraPorNome(const QString &prefixo, FiltroTipo filtro) const
{
    // Compared here rather than with LIKE: a name typed in capitals without accents
    // finds "José" as the user expects, and no typed text reaches a statement.
    const QString chave = Municipios::ChavePesquisa(prefixo.trimmed());
    // An empty key would match every name, so blank input finds nothing.
    if (chave.isEmpty())
        return std::nullopt;
    // Scans Lista in ascending name order, so the first match is the alphabetically first active
    // person whose key starts with the typed key.
    for (const ItemPessoa &p : Lista(filtro, false, Coluna::Nome, false))
        if (Municipios::ChavePesquisa(p.nome).startsWith(chave))
            return p;
    return std::nullopt;
}

QList<Telefone> CadastroPessoas::telefonesDaPessoa(int idPsoa, const QDate &data) const
{
    // Only type 'T' rows are read, so the fax is never in this list. The phones come in sequence
    // order.
    Consulta q(m_db, QStringLiteral("SELECT %1 FROM TELEFONESPESSOAS WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN "
                                    "AND ID_PSOA = :IDPSOA AND TP_TELF = 'T' ORDER BY NR_SEQL_TELF")
                         .arg(kColunasTelefone));
    q.bind(kOper, m_codOper).bind(kData, data).bind(kPessoa, idPsoa);
    q.executar();
    QList<Telefone> lista;
    while (q.proxima())
        lista << lerTelefone(q);
    return lista;
}

QList<Telefone> CadastroPessoas::telefonesEFax(int idPsoa, const QDate &data) const
{
    // All rows, fax included. Since the fax is sequence 0, it comes first when present.
    Consulta q(m_db, QStringLiteral("SELECT %1 FROM TELEFONESPESSOAS WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN "
                                    "AND ID_PSOA = :IDPSOA ORDER BY NR_SEQL_TELF")
                         .arg(kColunasTelefone));
    q.bind(kOper, m_codOper).bind(kData, data).bind(kPessoa, idPsoa);
    q.executar();
    QList<Telefone> lista;
    while (q.proxima())
        lista << lerTelefone(q);
    return lista;
}

std::optional<Telefone> CadastroPessoas::Fax(int idPsoa, const QDate &data) const
{
    // The fax is whichever row has sequence 0 at the given date, whatever its type.
    Consulta q(m_db, QStringLiteral("SELECT %1 FROM TELEFONESPESSOAS WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN "
                                    "AND ID_PSOA = :IDPSOA AND NR_SEQL_TELF = 0")
                         .arg(kColunasTelefone));
    q.bind(kOper, m_codOper).bind(kData, data).bind(kPessoa, idPsoa);
    if (!q.primeira())
        return std::nullopt;
    return lerTelefone(q);
}

std::optional<Telefone> CadastroPessoas::telefonePorSequencia(int idPsoa, const QDate &data, int sequencia) const
{
    Consulta q(m_db, QStringLiteral("SELECT %1 FROM TELEFONESPESSOAS WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN "
                                    "AND ID_PSOA = :IDPSOA AND NR_SEQL_TELF = :SEQUENCIA")
                         .arg(kColunasTelefone));
    q.bind(kOper, m_codOper).bind(kData, data).bind(kPessoa, idPsoa).bind(QStringLiteral(":SEQUENCIA"), sequencia);
    if (!q.primeira())
        return std::nullopt;
    return lerTelefone(q);
}

// Writes back a list exactly: after the version check, every 'T' phone at that date is deleted and
// each given phone is inserted with its own sequence and transmission state. The fax row is left
// untouched.
void CadastroPessoas::restauraTelefones(int idPsoa, const QDate &data, const QList<Telefone> &telefones)
{
    Transacao transacao(m_db);
    conferirTelefones(idPsoa, data);
    Consulta(m_db, QStringLiteral("DELETE FROM TELEFONESPESSOAS WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN "
                                  "AND ID_PSOA = :IDPSOA AND TP_TELF = 'T'"))
        .bind(kOper, m_codOper)
        .bind(kData, data)
        .bind(kPessoa, idPsoa)
        .executar();
    Consulta insere(m_db, QStringLiteral("INSERT INTO TELEFONESPESSOAS (CD_OPER, DT_INIC_VIGN, ID_PSOA, NR_SEQL_TELF, TP_TELF, "
                                         "CD_DDI, CD_DDD, NR_TELF, NR_RAML, LG_ALTR_TRAM) "
                                         "VALUES (:CDOPER, :DTVIGN, :IDPSOA, :SEQUENCIA, 'T', :DDI, :DDD, :NRTELF, :NRRAML, :ESTADO)"));
    for (const Telefone &t : telefones)
        insere.bind(kOper, m_codOper)
            .bind(kData, data)
            .bind(kPessoa, idPsoa)
            .bind(QStringLiteral(":SEQUENCIA"), t.sequencia)
            .bind(QStringLiteral(":DDI"), textoOuNulo(t.ddi.trimmed()))
            .bind(QStringLiteral(":DDD"), textoOuNulo(t.ddd.trimmed()))
            .bind(QStringLiteral(":NRTELF"), textoOuNulo(t.numero.trimmed()))
            .bind(QStringLiteral(":NRRAML"), textoOuNulo(t.ramal.trimmed()))
            .bind(QStringLiteral(":ESTADO"), textoOuNulo(t.estadoTransmissao))
            .executar();
    relerTelefones(idPsoa, data);
    transacao.confirmar();
    m_versaoTelefones.aceitar();
}

// Phones with sequence 0 or below are inserted as new. Known sequences are rewritten only when
// DDI, DDD, number or extension differ, so unchanged rows keep their state. An unknown sequence
// throws. Stored phones missing from the list are then deleted.
void CadastroPessoas::gravaTelefones(int idPsoa, const QDate &data, const QList<Telefone> &telefones)
{
    Transacao transacao(m_db);
    conferirTelefones(idPsoa, data);
    // The stored list is read before any insert, so phones added in the first loop are never
    // deleted by the second.
    const QList<Telefone> gravados = telefonesDaPessoa(idPsoa, data);
    const auto mesmoNumero = [](const Telefone &a, const Telefone &b) {
        return a.ddi.trimmed() == b.ddi.trimmed() && a.ddd.trimmed() == b.ddd.trimmed() && a.numero.trimmed() == b.numero.trimmed()
               && a.ramal.trimmed() == b.ramal.trimmed();
    };
    for (const Telefone &t : telefones) {
        if (t.sequencia <= 0) {
            escreveTelefone(idPsoa, data, t);
            continue;
        }
        const auto gravado = std::find_if(gravados.cbegin(), gravados.cend(), [&t](const Telefone &g) { return g.sequencia == t.sequencia; });
        if (gravado == gravados.cend())
            throw ErroBanco(QStringLiteral("Telefone não encontrado."));
        if (!mesmoNumero(*gravado, t))
            escreveTelefone(idPsoa, data, t);
    }
    for (const Telefone &g : gravados) {
        const bool mantido = std::any_of(telefones.cbegin(), telefones.cend(), [&g](const Telefone &t) { return t.sequencia == g.sequencia; });
        if (!mantido)
            apagaTelefone(idPsoa, data, g.sequencia);
    }
    relerTelefones(idPsoa, data);
    transacao.confirmar();
}

// Saves a single phone (new when its sequence is 0 or below) and returns its sequence, accepting
// the phone version after the commit.
int CadastroPessoas::gravaTelefone(int idPsoa, const QDate &data, Telefone telefone)
{
    Transacao transacao(m_db);
    conferirTelefones(idPsoa, data);
    const int sequencia = escreveTelefone(idPsoa, data, std::move(telefone));
    relerTelefones(idPsoa, data);
    transacao.confirmar();
    m_versaoTelefones.aceitar();
    return sequencia;
}

int CadastroPessoas::escreveTelefone(int idPsoa, const QDate &data, Telefone t)
{
    // A phone with a DDI counts as foreign and is stored without a DDD. Otherwise the DDD is
    // stored and the DDI is null.
    const bool exterior = !t.ddi.trimmed().isEmpty();
    const QVariant ddi = textoOuNulo(exterior ? t.ddi.trimmed() : QString());
    const QVariant ddd = textoOuNulo(exterior ? QString() : t.ddd.trimmed());
    Transacao transacao(m_db);
    if (t.sequencia <= 0) {
        // Phones count from 1 whatever the fax (number 0) is.
        const NumeracaoLivre numeracao(m_db, QStringLiteral("TELEFONESPESSOAS"), QStringLiteral("NR_SEQL_TELF"),
                                       QStringLiteral("CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND ID_PSOA = :IDPSOA"),
                                       {{kOper, m_codOper}, {kData, Consulta::paraBanco(data)}, {kPessoa, idPsoa}});
        t.sequencia = static_cast<int>(numeracao.inserir(
            QStringLiteral("INSERT INTO TELEFONESPESSOAS (CD_OPER, DT_INIC_VIGN, ID_PSOA, NR_SEQL_TELF, TP_TELF, "
                           "CD_DDI, CD_DDD, NR_TELF, NR_RAML, LG_ALTR_TRAM) "
                           "VALUES (:CDOPER, :DTVIGN, :IDPSOA, :SEQUENCIA, 'T', :DDI, :DDD, :NRTELF, :NRRAML, 'N')"),
            [&](Consulta &c, qint64 numero) {
                c.bind(kOper, m_codOper)
                    .bind(kData, data)
                    .bind(kPessoa, idPsoa)
                    .bind(QStringLiteral(":SEQUENCIA"), numero)
                    .bind(QStringLiteral(":DDI"), ddi)
                    .bind(QStringLiteral(":DDD"), ddd)
                    .bind(QStringLiteral(":NRTELF"), textoOuNulo(t.numero.trimmed()))
                    .bind(QStringLiteral(":NRRAML"), textoOuNulo(t.ramal.trimmed()));
            }));
    } else {
        // The previous row must exist: its transmission state feeds EstadoTransmissaoAoGravar, and
        // a missing row throws.
        const auto anterior = telefonePorSequencia(idPsoa, data, t.sequencia);
        if (!anterior)
            throw ErroBanco(QStringLiteral("Telefone não encontrado."));
        Consulta(m_db, QStringLiteral("UPDATE TELEFONESPESSOAS SET CD_DDI = :DDI, CD_DDD = :DDD, NR_TELF = :NRTELF, NR_RAML = :NRRAML, "
                                      "LG_ALTR_TRAM = :ESTADO "
                                      "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND ID_PSOA = :IDPSOA "
                                      "AND NR_SEQL_TELF = :SEQUENCIA"))
            .bind(QStringLiteral(":DDI"), ddi)
            .bind(QStringLiteral(":DDD"), ddd)
            .bind(QStringLiteral(":NRTELF"), textoOuNulo(t.numero.trimmed()))
            .bind(QStringLiteral(":NRRAML"), textoOuNulo(t.ramal.trimmed()))
            .bind(QStringLiteral(":ESTADO"), EstadoTransmissaoAoGravar(anterior->estadoTransmissao))
            .bind(kOper, m_codOper)
            .bind(kData, data)
            .bind(kPessoa, idPsoa)
            .bind(QStringLiteral(":SEQUENCIA"), t.sequencia)
            .executar();
    }
    transacao.confirmar();
    return t.sequencia;
}

void CadastroPessoas::excluiTelefone(int idPsoa, const QDate &data, int sequencia)
{
    Transacao transacao(m_db);
    conferirTelefones(idPsoa, data);
    apagaTelefone(idPsoa, data, sequencia);
    relerTelefones(idPsoa, data);
    transacao.confirmar();
    m_versaoTelefones.aceitar();
}

// No version check here. The public writers call it only after conferirTelefones.
void CadastroPessoas::apagaTelefone(int idPsoa, const QDate &data, int sequencia)
{
    Transacao transacao(m_db);
    Consulta(m_db, QStringLiteral("DELETE FROM TELEFONESPESSOAS WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN "
                                  "AND ID_PSOA = :IDPSOA AND NR_SEQL_TELF = :SEQUENCIA"))
        .bind(kOper, m_codOper)
        .bind(kData, data)
        .bind(kPessoa, idPsoa)
        .bind(QStringLiteral(":SEQUENCIA"), sequencia)
        .executar();
    transacao.confirmar();
}

// Lists the fields still needed for saving: the name, the document unless the person is foreign,
// and the DDI and number only for a foreign fax. For example, a natural person with no name and no
// CPF gives ">> Nome" and ">> CPF".
QStringList CadastroPessoas::itensFaltantes(const DadosPessoa &d)
{
    QStringList itens;
    if (d.nome.trimmed().isEmpty())
        itens << QStringLiteral(">> Nome");
    if (d.documento.trimmed().isEmpty() && !d.estrangeiro)
        itens << (d.fisica() ? QStringLiteral(">> CPF") : QStringLiteral(">> CNPJ"));
    if (d.faxExterior) {
        if (d.faxCodigo.trimmed().isEmpty())
            itens << QStringLiteral(">> DDI");
        if (d.faxNumero.trimmed().isEmpty())
            itens << QStringLiteral(">> FAX");
    }
    return itens;
}

bool CadastroPessoas::emailValido(const QString &email)
{
    const qsizetype arroba = email.indexOf(u'@');
    return arroba >= 0 && email.indexOf(u'.', arroba + 1) > arroba;
}

// Foreign phones are not checked. The sizes are taken from the texts as given, without trimming,
// unlike erroFax.
QString CadastroPessoas::erroTelefone(bool exterior, const QString &codigo, const QString &numero)
{
    if (exterior)
        return {};
    if (codigo.size() != TamanhoDdd)
        return QStringLiteral("O código do DDD tem 2 dígitos.");
    if (numero.size() < TamanhoTelefoneMinimo || numero.size() > TamanhoTelefoneMaximo)
        return QStringLiteral("O número do telefone tem 8 dígitos (fixo) ou 9 dígitos (celular).");
    return {};
}

QString CadastroPessoas::erroFax(bool exterior, const QString &codigo, const QString &numero)
{
    // A foreign fax, or one with both code and number blank, counts as valid.
    if (exterior || (codigo.trimmed().isEmpty() && numero.trimmed().isEmpty()))
        return {};
    if (codigo.trimmed().size() != TamanhoDdd)
        return QStringLiteral("O código do DDD do fax tem 2 dígitos.");
    const qsizetype tamanho = numero.trimmed().size();
    if (tamanho < TamanhoTelefoneMinimo || tamanho > TamanhoTelefoneMaximo)
        return QStringLiteral("O número do fax tem 8 ou 9 dígitos.");
    return {};
}

bool CadastroPessoas::cepValido(const QString &cep)
{
    if (cep.size() != 8)
        return false;
    // Exactly eight ASCII digits. For example, "01318002" passes and "01318-002" fails.
    return std::all_of(cep.cbegin(), cep.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<CadastroPessoas::ErroValor> CadastroPessoas::erroValores(const DadosPessoa &d, bool nascimentoVisivel,
                                                                       bool enderecoVisivel, int anoAtual)
{
    std::optional<ErroValor> erro;
    // Age is counted in whole years from the birth year alone: a difference of 15 fails and one of
    // 16 passes.
    if (nascimentoVisivel && d.nascimento.isValid()) {
        const int idade = anoAtual - d.nascimento.year();
        if (idade < 16 || idade > 100)
            erro = ErroValor{Campo::Nascimento, QStringLiteral("Data de Nascimento inválida.")};
    }
    if (!d.cep.trimmed().isEmpty() && !cepValido(d.cep))
        erro = ErroValor{Campo::Cep, QStringLiteral("Informe o CEP do Endereço da Matriz com 8 dígitos.")};
    // Checked only while the address fields are visible. An empty e-mail then fails, because it
    // has no '@'.
    if (enderecoVisivel && !emailValido(d.email.trimmed()))
        erro = ErroValor{Campo::Email, QStringLiteral("E-mail inválido.")};
    // Each failing check overwrites the previous one, so the last failure in the order birth, CEP,
    // e-mail, fax is the one reported.
    if (const QString fax = erroFax(d.faxExterior, d.faxCodigo, d.faxNumero); enderecoVisivel && !fax.isEmpty())
        erro = ErroValor{Campo::Fax, fax};
    return erro;
}

} // namespace kelpa
