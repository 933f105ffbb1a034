/*
 * Keeps the administrators of each period in ADMINISTRADORES, joined with PESSOAS for name, CPF
 * and foreign flag, and with DADOSPESSOAS for the mother's name. Every read that feeds a screen
 * (Lista, carrega, lembraPeriodo) tells m_versao which lines were seen. grava and exclui then
 * check those lines against linhasGravadas inside a transaction before writing, and accept the
 * changed line only after the commit. New rows get their sequence from NumeracaoLivre and are then
 * filled by the same UPDATE that edits existing rows. The static helpers hold the rules for when
 * the technical-responsible question applies and which fields are missing or inconsistent.
 */
#include "Administradores.h"

#include "app/NumeracaoLivre.h"

#include "app/RegrasModalidade.h"
#include "app/Utilitarios.h"
#include "app/banco/DriverBanco.h"
#include "app/banco/Consulta.h"
#include "app/banco/Transacao.h"

#include <QStringList>

namespace kelpa {

namespace {
const QString kOper = QStringLiteral(":CDOPER");
const QString kData = QStringLiteral(":DTVIGN");
const QString kPessoa = QStringLiteral(":IDPSOA");
const QString kSequencia = QStringLiteral(":SQPSOA");

// The mother's name comes from the person's first details row, as the person
// register reads it: a person with details of several dates is still one line.
const QString kSelecao = QStringLiteral(
    "SELECT A.ID_PSOA, A.SQ_PSOA, A.DE_CARG, A.DT_INIC_MAND, A.DT_FIM_MAND, A.CD_ORGA, A.LG_RESPONSAVEL_TECNICO, "
    "       A.LG_TIPO_RESPONSAVEL_TECNICO, A.CD_CRM_CRO, A.LG_ALTR_TRAM, P.NM_PSOA, P.CD_CPF_CNPJ, P.LG_ESTRANGEIRO, "
    "       (SELECT D.NM_MAE FROM DADOSPESSOAS D WHERE D.CD_OPER = P.CD_OPER AND D.ID_PSOA = P.ID_PSOA "
    "        ORDER BY D.DT_INIC_VIGN LIMIT 1) AS NM_MAE, "
    "       (SELECT O.NM_ORGA FROM TP_ORGAO O WHERE O.CD_ORGA = A.CD_ORGA) AS NM_ORGA "
    "FROM ADMINISTRADORES A "
    "JOIN PESSOAS P ON P.CD_OPER = A.CD_OPER AND P.ID_PSOA = A.ID_PSOA "
    "WHERE A.CD_OPER = :CDOPER AND A.DT_INIC_VIGN = :DTVIGN ");

// A flag is true only for "T", after trimming and in either case. An empty technical-responsible
// type reads as "M".
Administrador ler(const Consulta &q)
{
    Administrador a;
    a.idPsoa = static_cast<int>(q.inteiro(QStringLiteral("ID_PSOA")));
    a.sequencia = static_cast<int>(q.inteiro(QStringLiteral("SQ_PSOA")));
    a.nome = q.texto(QStringLiteral("NM_PSOA")).trimmed();
    a.cpf = q.texto(QStringLiteral("CD_CPF_CNPJ")).trimmed();
    a.mae = q.texto(QStringLiteral("NM_MAE")).trimmed();
    a.estrangeiro = q.texto(QStringLiteral("LG_ESTRANGEIRO")).trimmed().toUpper() == QLatin1String("T");
    a.cargo = q.texto(QStringLiteral("DE_CARG")).trimmed();
    a.inicioMandato = q.data(QStringLiteral("DT_INIC_MAND"));
    a.fimMandato = q.data(QStringLiteral("DT_FIM_MAND"));
    a.orgao = q.texto(QStringLiteral("CD_ORGA")).trimmed();
    a.nomeOrgao = q.texto(QStringLiteral("NM_ORGA")).trimmed();
    a.responsavelTecnico = q.texto(QStringLiteral("LG_RESPONSAVEL_TECNICO")).trimmed().toUpper() == QLatin1String("T");
    const QString tipo = q.texto(QStringLiteral("LG_TIPO_RESPONSAVEL_TECNICO")).trimmed().toUpper();
    a.tipoResponsavel = tipo.isEmpty() ? QStringLiteral("M") : tipo;
    a.conselho = q.texto(QStringLiteral("CD_CRM_CRO")).trimmed();
    a.estadoTransmissao = q.texto(QStringLiteral("LG_ALTR_TRAM")).trimmed();
    return a;
}

QVariant textoOuNulo(const QString &texto)
{
    // An empty text is bound as a typed null, so CD_ORGA is stored as NULL rather than as an empty
    // string.
    return texto.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(texto);
}

QString chaveLinha(int idPsoa, int sequencia)
{
    // The key of a row: person 12 with sequence 3 gives "12/3".
    return QStringLiteral("%1/%2").arg(idPsoa).arg(sequencia);
}

// What another station's save of the office would change, as compared.
QString chaveVersao(const Administrador &a)
{
    return chaveLinha(a.idPsoa, a.sequencia);
}

VersaoLinhasPeriodo::Linha linhaVersao(const Administrador &a)
{
    // The label is the name, with the office in parentheses when there is one. The compared text
    // joins office, both mandate dates in ISO form, body code, the T/F flag, type and council
    // number with '|'. Name, CPF, mother and transmission state are not part of it.
    return {a.cargo.isEmpty() ? a.nome : QStringLiteral("%1 (%2)").arg(a.nome, a.cargo),
            QStringList{a.cargo, a.inicioMandato.toString(Qt::ISODate), a.fimMandato.toString(Qt::ISODate), a.orgao,
                        a.responsavelTecnico ? QStringLiteral("T") : QStringLiteral("F"), a.tipoResponsavel, a.conselho}
                .join(QLatin1Char('|'))};
}
} // namespace

Administradores::Administradores(const QSqlDatabase &db, QString codOper)
    : m_db(db)
    , m_codOper(std::move(codOper))
    , m_periodos(db, m_codOper, tabelas())
    , m_versao(db, m_codOper, QStringLiteral("ADMINISTRADORES"))
{
}

TabelasPeriodo Administradores::tabelas()
{
    // The header table has no columns of its own listed; the ADMINISTRADORES columns are given for
    // the rows.
    return {QStringLiteral("QUADROADMINISTRADORES"),
            {},
            QStringLiteral("ADMINISTRADORES"),
            {QStringLiteral("ID_PSOA"), QStringLiteral("SQ_PSOA"), QStringLiteral("CD_ORGA"), QStringLiteral("DE_CARG"),
             QStringLiteral("DT_INIC_MAND"), QStringLiteral("DT_FIM_MAND"), QStringLiteral("LG_RESPONSAVEL_TECNICO"),
             QStringLiteral("LG_TIPO_RESPONSAVEL_TECNICO"), QStringLiteral("CD_CRM_CRO")}};
}

bool Administradores::desdeDe2005(const QDate &periodo)
{
    return periodo >= QDate(2005, 1, 1);
}

bool Administradores::responsavelTecnicoAplica(const QString &submodalidade)
{
    return !RegrasModalidade::submodalidadePatrocinada(submodalidade);
}

bool Administradores::perguntaResponsavel(const QDate &periodo, const QString &submodalidade)
{
    // The question applies only when both the date rule and the submodality rule allow it.
    return desdeDe2005(periodo) && responsavelTecnicoAplica(submodalidade);
}

QList<Administrador> Administradores::Lista(const QDate &periodo, Coluna coluna, bool decrescente) const
{
    const QList<Administrador> lista = listar(periodo, coluna, decrescente);
    // The list returned is what a later save or delete in this period is checked against.
    m_versao.lembrarLista(periodo, VersaoLinhasPeriodo::linhasDe(lista, chaveVersao, linhaVersao));
    return lista;
}

VersaoLinhasPeriodo::Linhas Administradores::linhasGravadas(const QDate &periodo) const
{
    // The ordering does not matter here, because the lines are keyed by person and sequence.
    return VersaoLinhasPeriodo::linhasDe(listar(periodo, Coluna::Cpf, false), chaveVersao, linhaVersao);
}

QList<Administrador> Administradores::listar(const QDate &periodo, Coluna coluna, bool decrescente) const
{
    // The ordering column comes from this list, never from the caller's text.
    const QString ordem = coluna == Coluna::Nome    ? QStringLiteral("P.NM_PSOA")
                          : coluna == Coluna::Cargo ? QStringLiteral("A.DE_CARG")
                                                    : QStringLiteral("P.CD_CPF_CNPJ");
    const QString direcao = decrescente ? QStringLiteral(" DESC") : QString();
    // kSelecao ends with its WHERE clause and a space, so the ORDER BY attaches directly. The
    // direction also applies to the tie-breakers: Nome descending gives ORDER BY P.NM_PSOA DESC,
    // A.ID_PSOA DESC, A.SQ_PSOA DESC.
    Consulta q(m_db, kSelecao + QStringLiteral("ORDER BY %1%2, A.ID_PSOA%2, A.SQ_PSOA%2").arg(ordem, direcao));
    q.bind(kOper, m_codOper).bind(kData, periodo);
    q.executar();
    QList<Administrador> lista;
    while (q.proxima())
        lista << ler(q);
    return lista;
}

std::optional<Administrador> Administradores::carrega(const QDate &periodo, int idPsoa, int sequencia) const
{
    // Only this row is remembered for the period. When it is not stored, the remembered set is
    // empty.
    const std::optional<Administrador> gravado = lerGravado(periodo, idPsoa, sequencia);
    VersaoLinhasPeriodo::Linhas linhas;
    if (gravado)
        linhas.insert(chaveLinha(idPsoa, sequencia), linhaVersao(*gravado));
    m_versao.lembrarLinhas(periodo, linhas);
    return gravado;
}

void Administradores::lembraPeriodo(const QDate &periodo) const
{
    // Remembers the period with an empty set of lines.
    m_versao.lembrarLinhas(periodo, {});
}

std::optional<Administrador> Administradores::lerGravado(const QDate &periodo, int idPsoa, int sequencia) const
{
    // The extra conditions start with AND because kSelecao already ends with its WHERE clause.
    Consulta q(m_db, kSelecao + QStringLiteral("AND A.ID_PSOA = :IDPSOA AND A.SQ_PSOA = :SQPSOA"));
    q.bind(kOper, m_codOper).bind(kData, periodo).bind(kPessoa, idPsoa).bind(kSequencia, sequencia);
    if (!q.primeira())
        return std::nullopt;
    return ler(q);
}

QString Administradores::responsavelTecnico(const QDate &periodo) const
{
    // When several rows are flagged, the lowest sequence wins. None flagged gives an empty name.
    Consulta q(m_db, kSelecao + QStringLiteral("AND A.LG_RESPONSAVEL_TECNICO = 'T' ORDER BY A.SQ_PSOA"));
    q.bind(kOper, m_codOper).bind(kData, periodo);
    return q.primeira() ? q.texto(QStringLiteral("NM_PSOA")).trimmed() : QString();
}

QList<bool> Administradores::responsavelTecnicoPorPeriodo(const QDate &desde) const
{
    // Gives one value per start date that has at least one row, oldest first: true when any row of
    // that period is flagged. Periods with no administrators are left out, so the positions need
    // not match a full list of periods.
    Consulta q(m_db, QStringLiteral("SELECT MAX(CASE WHEN LG_RESPONSAVEL_TECNICO = 'T' THEN 1 ELSE 0 END) AS TECNICO "
                                    "FROM ADMINISTRADORES WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN >= :DTVIGN "
                                    "GROUP BY DT_INIC_VIGN ORDER BY DT_INIC_VIGN"));
    q.bind(kOper, m_codOper).bind(kData, desde);
    q.executar();
    QList<bool> periodos;
    while (q.proxima())
        periodos << (q.inteiro(QStringLiteral("TECNICO")) != 0);
    return periodos;
}

QList<QPair<QString, QString>> Administradores::orgaos() const
{
    Consulta q(m_db, QStringLiteral("SELECT CD_ORGA, NM_ORGA FROM TP_ORGAO ORDER BY CD_ORGA"));
    q.executar();
    QList<QPair<QString, QString>> lista;
    while (q.proxima())
        lista.append({q.texto(QStringLiteral("CD_ORGA")).trimmed(), q.texto(QStringLiteral("NM_ORGA")).trimmed()});
    return lista;
}

std::optional<Administrador> Administradores::pessoa(int idPsoa) const
{
    // Only natural persons ('F') are found, and never id 0. Anything else gives nullopt.
    Consulta q(m_db, QStringLiteral("SELECT P.NM_PSOA, P.CD_CPF_CNPJ, P.LG_ESTRANGEIRO, "
                                    "  (SELECT D.NM_MAE FROM DADOSPESSOAS D WHERE D.CD_OPER = P.CD_OPER AND D.ID_PSOA = P.ID_PSOA "
                                    "   ORDER BY D.DT_INIC_VIGN LIMIT 1) AS NM_MAE "
                                    "FROM PESSOAS P WHERE P.CD_OPER = :CDOPER AND P.ID_PSOA = :IDPSOA AND P.ID_PSOA <> 0 "
                                    "AND P.TP_PSOA = 'F'"));
    q.bind(kOper, m_codOper).bind(kPessoa, idPsoa);
    if (!q.primeira())
        return std::nullopt;
    // Only the identity fields are filled; sequence, office and mandate keep their defaults.
    Administrador a;
    a.idPsoa = idPsoa;
    a.nome = q.texto(QStringLiteral("NM_PSOA")).trimmed();
    a.cpf = q.texto(QStringLiteral("CD_CPF_CNPJ")).trimmed();
    a.mae = q.texto(QStringLiteral("NM_MAE")).trimmed();
    a.estrangeiro = q.texto(QStringLiteral("LG_ESTRANGEIRO")).trimmed().toUpper() == QLatin1String("T");
    return a;
}

QStringList Administradores::itensFaltantes(const Administrador &a, bool perguntaResponsavelRespondida)
{
    QStringList itens;
    // A person chosen by id but with a blank name still counts as missing.
    if (a.idPsoa <= 0 || a.nome.trimmed().isEmpty())
        itens << QStringLiteral(">> Nome");
    if (a.cargo.trimmed().isEmpty())
        itens << QStringLiteral(">> Cargo/Função");
    if (!a.inicioMandato.isValid())
        itens << QStringLiteral(">> Início de Mandato");
    if (!perguntaResponsavelRespondida)
        itens << QStringLiteral(">> Responsável Técnico");
    // An empty list means nothing is missing.
    return itens;
}

QString Administradores::erroMandato(const Administrador &a)
{
    // An invalid end date (an open mandate) or an invalid start date passes this check.
    if (a.fimMandato.isValid() && a.inicioMandato.isValid() && a.fimMandato < a.inicioMandato)
        return QStringLiteral("Fim de Mandato MENOR que Início de Mandato");
    return {};
}

Administrador Administradores::grava(const QDate &periodo, Administrador a, bool perguntaResponsavel)
{
    a.cargo = a.cargo.trimmed().toUpper();
    a.conselho = a.conselho.trimmed();
    // Without the question, the technical fields are reset to not responsible, type "M" and no
    // council number. A person who is not responsible never keeps a council number.
    if (!perguntaResponsavel) {
        a.responsavelTecnico = false;
        a.tipoResponsavel = QStringLiteral("M");
        a.conselho.clear();
    } else if (a.tipoResponsavel.isEmpty()) {
        a.tipoResponsavel = QStringLiteral("M");
    }
    if (!a.responsavelTecnico)
        a.conselho.clear();

    Transacao transacao(m_db);
    // The version check runs inside the transaction, before anything is read or written. A
    // conflict leaves the period untouched.
    m_versao.conferir(periodo, [this, periodo] { return linhasGravadas(periodo); });
    // A sequence of 0 or below, or a row no longer stored, takes the insert path.
    const std::optional<Administrador> gravado = a.sequencia > 0 ? lerGravado(periodo, a.idPsoa, a.sequencia) : std::nullopt;
    if (!gravado) {
        const NumeracaoLivre numeracao(m_db, QStringLiteral("ADMINISTRADORES"), QStringLiteral("SQ_PSOA"),
                                       QStringLiteral("CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN"),
                                       {{kOper, m_codOper}, {kData, Consulta::paraBanco(periodo)}});
        // numeracao.inserir runs the minimal INSERT with the number it picks for SQ_PSOA and
        // returns that number. The UPDATE below then fills the other columns of the new or
        // existing row.
        a.sequencia = static_cast<int>(numeracao.inserir(
            QStringLiteral("INSERT INTO ADMINISTRADORES (CD_OPER, DT_INIC_VIGN, ID_PSOA, SQ_PSOA, LG_ALTR_TRAM) "
                           "VALUES (:CDOPER, :DTVIGN, :IDPSOA, :SQPSOA, 'N')"),
            [&](Consulta &c, qint64 numero) {
                c.bind(kOper, m_codOper).bind(kData, periodo).bind(kPessoa, a.idPsoa).bind(kSequencia, numero);
            }));
        a.estadoTransmissao = QStringLiteral("N");
    } else {
        // An existing row takes the state that EstadoTransmissaoAoGravar derives from its stored
        // state.
        a.estadoTransmissao = EstadoTransmissaoAoGravar(gravado->estadoTransmissao);
    }
    Consulta(m_db, QStringLiteral("UPDATE ADMINISTRADORES SET CD_ORGA = :ORGAO, DE_CARG = :CARGO, DT_INIC_MAND = :INICIO, "
                                  "DT_FIM_MAND = :FIM, LG_RESPONSAVEL_TECNICO = :RESPONSAVEL, LG_TIPO_RESPONSAVEL_TECNICO = :TIPO, "
                                  "CD_CRM_CRO = :CONSELHO, LG_ALTR_TRAM = :ESTADO "
                                  "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND ID_PSOA = :IDPSOA AND SQ_PSOA = :SQPSOA"))
        .bind(QStringLiteral(":ORGAO"), textoOuNulo(a.orgao))
        .bind(QStringLiteral(":CARGO"), a.cargo)
        .bind(QStringLiteral(":INICIO"), a.inicioMandato)
        .bind(QStringLiteral(":FIM"), a.fimMandato)
        .bind(QStringLiteral(":RESPONSAVEL"), a.responsavelTecnico ? QStringLiteral("T") : QStringLiteral("F"))
        .bind(QStringLiteral(":TIPO"), a.tipoResponsavel)
        .bind(QStringLiteral(":CONSELHO"), a.conselho)
        .bind(QStringLiteral(":ESTADO"), a.estadoTransmissao)
        .bind(kOper, m_codOper)
        .bind(kData, periodo)
        .bind(kPessoa, a.idPsoa)
        .bind(kSequencia, a.sequencia)
        .executar();
    transacao.confirmar();
    // The version advances only after the commit. The returned copy carries the normalised fields
    // and the assigned sequence.
    m_versao.aceitar(periodo, chaveLinha(a.idPsoa, a.sequencia), linhaVersao(a));
    return a;
}

void Administradores::exclui(const QDate &periodo, int idPsoa, int sequencia)
{
    Transacao transacao(m_db);
    // The same check as in grava. After the commit, the line is accepted as gone (nullopt).
    m_versao.conferir(periodo, [this, periodo] { return linhasGravadas(periodo); });
    Consulta(m_db, QStringLiteral("DELETE FROM ADMINISTRADORES WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN "
                                  "AND ID_PSOA = :IDPSOA AND SQ_PSOA = :SQPSOA"))
        .bind(kOper, m_codOper)
        .bind(kData, periodo)
        .bind(kPessoa, idPsoa)
        .bind(kSequencia, sequencia)
        .executar();
    transacao.confirmar();
    m_versao.aceitar(periodo, chaveLinha(idPsoa, sequencia), std::nullopt);
}

} // namespace kelpa
