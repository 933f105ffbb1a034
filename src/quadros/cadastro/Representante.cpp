/*
 * Reads and writes the operator's representative for each period in DIRETORRELACOES, whose rows
 * are keyed by operator code and start date. carrega notes the period's version in m_versao before
 * it reads. grava checks that version inside its transaction, inserts or updates the row, commits
 * and only then accepts the new version, so carrega has to run before grava for a period. pessoa
 * and haAdministradoresAtivos query the administrator and person tables to decide who can be shown
 * or chosen. m_periodos handles the period list over the same table.
 */
#include "Representante.h"

#include "app/Utilitarios.h"
#include "app/banco/Consulta.h"
#include "app/banco/Transacao.h"

namespace kelpa {

namespace {
// Bind names shared by every query below; each must match the placeholder spelled in the SQL text.
const QString kOper = QStringLiteral(":CDOPER");
const QString kData = QStringLiteral(":DTVIGN");
const QString kPessoa = QStringLiteral(":IDPSOA");
} // namespace

// m_periodos and m_versao read the member m_codOper, not the moved-from parameter; this works
// because the header declares m_codOper before them.
Representante::Representante(const QSqlDatabase &db, QString codOper)
    : m_db(db)
    , m_codOper(std::move(codOper))
    , m_periodos(db, m_codOper, tabelas())
    , m_versao(m_db, m_codOper, QStringLiteral("DIRETORRELACOES"))
{
}

TabelasPeriodo Representante::tabelas()
{
    return {QStringLiteral("DIRETORRELACOES"), {QStringLiteral("CD_OPER_DIRE"), QStringLiteral("ID_PSOA")}, {}, {}};
}

QString Representante::avisoAlteracao()
{
    return QStringLiteral("A alteração do representante implica no envio à QOR de documento oficial assinado por dirigentes da "
                          "operadora legalmente constituído, formalizando a  indicação do representante junto à QOR.");
}

// One entry per row starting on or after `desde`; an empty list means no such row.
QList<bool> Representante::representanteInformadoDesde(const QDate &desde) const
{
    Consulta q(m_db, QStringLiteral("SELECT CD_OPER_DIRE FROM DIRETORRELACOES WHERE CD_OPER = :CDOPER "
                                    "AND DT_INIC_VIGN >= :DTVIGN ORDER BY DT_INIC_VIGN"));
    q.bind(kOper, m_codOper).bind(kData, desde);
    q.executar();
    QList<bool> linhas;
    while (q.proxima())
        linhas << !q.texto(QStringLiteral("CD_OPER_DIRE")).trimmed().isEmpty();
    return linhas;
}

// The version key is noted before the read, so that grava can detect another station's save made
// after this read.
LinhaRepresentante Representante::carrega(const QDate &periodo) const
{
    m_versao.lembrar(VersaoQuadro::chave(periodo));
    return lerPeriodo(periodo);
}

// The ORDER BY puts rows with an ID_PSOA first, so primeira lands on a row naming a person
// whenever the period has one. For example, rows (null, 7) give idPsoa 7; rows that are all null
// give 0.
LinhaRepresentante Representante::lerPeriodo(const QDate &periodo) const
{
    LinhaRepresentante l;
    Consulta q(m_db, QStringLiteral("SELECT ID_PSOA, LG_ALTR_TRAM FROM DIRETORRELACOES WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN "
                                    "ORDER BY CASE WHEN ID_PSOA IS NULL THEN 1 ELSE 0 END"));
    q.bind(kOper, m_codOper).bind(kData, periodo);
    // No row: existe stays false, idPsoa 0 and the state empty.
    if (!q.primeira())
        return l;
    l.existe = true;
    l.idPsoa = q.nulo(QStringLiteral("ID_PSOA")) ? 0 : static_cast<int>(q.inteiro(QStringLiteral("ID_PSOA")));
    l.estadoTransmissao = q.texto(QStringLiteral("LG_ALTR_TRAM")).trimmed();
    return l;
}

// Two gates: the person must be listed as one of this operator's administrators (no period
// filter), and the register must have data for a natural person. An id of 0 or less is refused
// without any query.
std::optional<PessoaRepresentante> Representante::pessoa(int idPsoa) const
{
    if (idPsoa <= 0)
        return std::nullopt;
    Consulta administrador(m_db, QStringLiteral("SELECT 1 FROM ADMINISTRADORES WHERE CD_OPER = :CDOPER AND ID_PSOA = :IDPSOA"));
    administrador.bind(kOper, m_codOper).bind(kPessoa, idPsoa);
    if (!administrador.primeira())
        return std::nullopt;
    CadastroPessoas pessoas(m_db, m_codOper);
    std::optional<DadosPessoa> dados = pessoas.carrega(idPsoa);
    if (!dados || !dados->fisica())
        return std::nullopt;
    // Phones are taken as of the person's own dataDados.
    PessoaRepresentante p{*dados, pessoas.telefonesDaPessoa(idPsoa, dados->dataDados)};
    return p;
}

// True when some natural person other than id 0 has at least one data row not marked 'T' in
// LG_INAT (COALESCE counts a null as active) and appears in ADMINISTRADORES.
bool Representante::haAdministradoresAtivos() const
{
    Consulta q(m_db, QStringLiteral("SELECT 1 FROM PESSOAS P "
                                    "WHERE P.CD_OPER = :CDOPER AND P.ID_PSOA <> 0 AND P.TP_PSOA = 'F' "
                                    "AND EXISTS (SELECT 1 FROM DADOSPESSOAS D WHERE D.CD_OPER = P.CD_OPER AND D.ID_PSOA = P.ID_PSOA "
                                    "            AND COALESCE(D.LG_INAT, '') <> 'T') "
                                    "AND EXISTS (SELECT 1 FROM ADMINISTRADORES A WHERE A.CD_OPER = P.CD_OPER AND A.ID_PSOA = P.ID_PSOA)"));
    q.bind(kOper, m_codOper);
    return q.primeira();
}

void Representante::grava(const QDate &periodo, int idPsoa)
{
    Transacao transacao(m_db);
    // Checked inside the transaction, before any read or write, against the version that carrega
    // remembered.
    m_versao.conferir(VersaoQuadro::chave(periodo));
    const LinhaRepresentante gravada = lerPeriodo(periodo);
    // An idPsoa of 0 or less turns both values into typed nulls, so the row stays but names no
    // one. representanteInformadoDesde then reports false for it.
    const QVariant pessoa = idPsoa > 0 ? QVariant(idPsoa) : QVariant(QMetaType(QMetaType::Int));
    const QVariant diretor = idPsoa > 0 ? QVariant(m_codOper) : QVariant(QMetaType(QMetaType::QString));
    // A new row starts in state 'N'. An existing row gets the state EstadoTransmissaoAoGravar
    // derives from the stored one.
    if (!gravada.existe) {
        Consulta(m_db, QStringLiteral("INSERT INTO DIRETORRELACOES (CD_OPER, DT_INIC_VIGN, CD_OPER_DIRE, ID_PSOA, LG_ALTR_TRAM) "
                                      "VALUES (:CDOPER, :DTVIGN, :DIRETOR, :IDPSOA, 'N')"))
            .bind(kOper, m_codOper)
            .bind(kData, periodo)
            .bind(QStringLiteral(":DIRETOR"), diretor)
            .bind(kPessoa, pessoa)
            .executar();
    } else {
        // A period has one representative: every row of it names the same person.
        Consulta(m_db, QStringLiteral("UPDATE DIRETORRELACOES SET CD_OPER_DIRE = :DIRETOR, ID_PSOA = :IDPSOA, LG_ALTR_TRAM = :ESTADO "
                                      "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN"))
            .bind(QStringLiteral(":DIRETOR"), diretor)
            .bind(kPessoa, pessoa)
            .bind(QStringLiteral(":ESTADO"), EstadoTransmissaoAoGravar(gravada.estadoTransmissao))
            .bind(kOper, m_codOper)
            .bind(kData, periodo)
            .executar();
    }
    // aceitar comes only after confirmar; if the commit throws, the remembered version is left as
    // it was.
    transacao.confirmar();
    m_versao.aceitar();
}

} // namespace kelpa
