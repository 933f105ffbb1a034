/*
 * Writes a validation run's findings into VALIDACAO and clears them again, all through statements
 * that run inside the caller's transaction. `gravar` takes its sequence numbers through
 * NumeracaoLivre, so a number another station took is skipped rather than repeated. It then writes
 * every finding in one bulk write, numbered on from the first number taken. `inserir` builds the
 * same row by hand as a one-row statement, for callers that choose their own number, type and
 * period. `envioLiberado` only asks the operator's services whether sending is allowed.
 */
#include "GravacaoConstatacoes.h"

#include "app/NumeracaoLivre.h"
#include "app/ServicosOperadora.h"
#include "app/banco/Consulta.h"
#include "app/banco/GravacaoEmMassa.h"


namespace kelpa {

namespace {

// Bound as text even when empty: the lists and the gate test for empty strings, and
// the regulator's file expects them.
QVariant textoNaoNulo(const QString &texto)
{
    // A null QString is replaced by a non-null empty one, so the column gets a string and not
    // whatever a null string would bind as.
    return texto.isNull() ? QVariant(QString::fromLatin1("", 0)) : QVariant(texto);
}

} // namespace

// The text is matched by nothing here; it is simply written as a finding's message by whoever runs
// the validation.
QString GravacaoConstatacoes::mensagemNaoConcluida()
{
    return QStringLiteral("A validação dos dados não foi concluída. Enquanto uma validação completa não for executada, "
                          "não será possível transmitir os dados ou gerar disquete.");
}

GravacaoConstatacoes::GravacaoConstatacoes(const QSqlDatabase &db, QString codOper)
    : m_db(db)
    , m_codOper(std::move(codOper))
{
}

// Removes the operator's findings of every type, including ones written by `inserir` with other
// types.
void GravacaoConstatacoes::apagarTodas() const
{
    Consulta(m_db, QStringLiteral("DELETE FROM VALIDACAO WHERE CD_OPER = :CDOPER"))
        .bind(QStringLiteral(":CDOPER"), m_codOper)
        .executar();
}

// For linhas = 2 the statement has two value groups, one with ":CDOPER0" … ":VLJUST0" and one with
// ":CDOPER1" … ":VLJUST1". LG_ALTR_TRAM is the literal 'N' in the SQL, so it is never bound.
QString GravacaoConstatacoes::insercao(int linhas)
{
    QStringList valores;
    for (int i = 0; i < linhas; ++i)
        valores << QStringLiteral("(:CDOPER%1, :NRSEQL%1, :QUAD_1%1, :TEXT_1%1, :VALO_1%1, :QUAD_2%1, :TEXT_2%1, :VALO_2%1, "
                                  ":STRCPO%1, :TPVLDC%1, :DTVIGN%1, :VLJUST%1, 'N')")
                       .arg(i);
    return QStringLiteral("INSERT INTO VALIDACAO (CD_OPER, NR_VLDC_SEQL, DE_VLDC_QUAD_UM, DE_VLDC_TEXT_UM, "
                          "VL_VLDC_VALO_UM, DE_VLDC_QUAD_DOIS, DE_VLDC_TEXT_DOIS, VL_VLDC_VALO_DOIS, "
                          "DE_VLDC_ESTR_CAMP, TP_VLDC, DE_PERI, DE_VLDC_JUST, LG_ALTR_TRAM) VALUES ")
           + valores.join(QStringLiteral(", "));
}

// The bindings must use the same names and suffix that `insercao` generated for row `linha`. Both
// amounts are fixed at 0.0, and the second text, the field structure and the justification are
// always empty strings.
void GravacaoConstatacoes::vincular(Consulta &q, int linha, qint64 sequencia, const QString &quadro, const QString &texto,
                                    const QString &quadroDois, const QString &tipo, const QString &periodo) const
{
    const QString n = QString::number(linha);
    q.bind(QStringLiteral(":CDOPER") + n, m_codOper)
        .bind(QStringLiteral(":NRSEQL") + n, sequencia)
        .bind(QStringLiteral(":QUAD_1") + n, textoNaoNulo(quadro))
        .bind(QStringLiteral(":TEXT_1") + n, textoNaoNulo(texto))
        .bind(QStringLiteral(":VALO_1") + n, 0.0)
        .bind(QStringLiteral(":QUAD_2") + n, textoNaoNulo(quadroDois))
        .bind(QStringLiteral(":TEXT_2") + n, textoNaoNulo({}))
        .bind(QStringLiteral(":VALO_2") + n, 0.0)
        .bind(QStringLiteral(":STRCPO") + n, textoNaoNulo({}))
        .bind(QStringLiteral(":TPVLDC") + n, textoNaoNulo(tipo))
        .bind(QStringLiteral(":DTVIGN") + n, textoNaoNulo(periodo))
        .bind(QStringLiteral(":VLJUST") + n, textoNaoNulo({}));
}

void GravacaoConstatacoes::inserir(qint64 sequencia, const QString &quadro, const QString &texto,
                                   const QString &quadroDois, const QString &tipo, const QString &periodo) const
{
    Consulta q(m_db, insercao(1));
    vincular(q, 0, sequencia, quadro, texto, quadroDois, tipo, periodo);
    q.executar();
}

// The findings are written as given, in list order; nothing is sorted or deduplicated.
void GravacaoConstatacoes::gravar(const QList<Constatacao> &constatacoes) const
{
    // Another station validating the operator at the same moment may have written
    // numbers this transaction cannot see: the key refuses a repeated one, and the
    // findings take the next free numbers instead.
    NumeracaoLivre numeracao(m_db, QStringLiteral("VALIDACAO"), QStringLiteral("NR_VLDC_SEQL"), QStringLiteral("CD_OPER = :CDOPER"),
                             {{QStringLiteral(":CDOPER"), m_codOper}});
    // The hook is passed on only when set, so a normal run leaves NumeracaoLivre's default
    // behaviour alone.
    if (m_aoTomar)
        numeracao.aoTomarNumero(m_aoTomar);
    // A run finds hundreds: all written at once, numbered one after another from the
    // number taken (a server takes them as one stream).
    const QStringList colunas{QStringLiteral("CD_OPER"),           QStringLiteral("NR_VLDC_SEQL"),
                              QStringLiteral("DE_VLDC_QUAD_UM"),   QStringLiteral("DE_VLDC_TEXT_UM"),
                              QStringLiteral("VL_VLDC_VALO_UM"),   QStringLiteral("DE_VLDC_QUAD_DOIS"),
                              QStringLiteral("DE_VLDC_TEXT_DOIS"), QStringLiteral("VL_VLDC_VALO_DOIS"),
                              QStringLiteral("DE_VLDC_ESTR_CAMP"), QStringLiteral("TP_VLDC"),
                              QStringLiteral("DE_PERI"),           QStringLiteral("DE_VLDC_JUST"),
                              QStringLiteral("LG_ALTR_TRAM")};
    // An empty list writes nothing and takes no number. The numbering object above has been built,
    // but it is never used.
    if (constatacoes.isEmpty())
        return;
    // The callback receives the first number of the block. The last argument tells NumeracaoLivre
    // how many consecutive numbers the block needs.
    numeracao.gravarEmMassa(
        colunas,
        [&](GravacaoEmMassa &gravacao, qint64 numero) {
            for (qsizetype i = 0; i < constatacoes.size(); ++i) {
                const Constatacao &c = constatacoes.at(i);
                // The values follow `colunas` position by position. For example, with numero = 41
                // the third finding gets sequence 43, type "2" and LG_ALTR_TRAM "N".
                gravacao.linha({m_codOper, numero + i, textoNaoNulo(c.quadro), textoNaoNulo(c.mensagem), 0.0,
                                textoNaoNulo({}), textoNaoNulo({}), 0.0, textoNaoNulo({}), textoNaoNulo(QStringLiteral("2")),
                                textoNaoNulo(c.dePeri()), textoNaoNulo({}), QStringLiteral("N")});
            }
        },
        int(constatacoes.size()));
}

// The decision belongs to ServicosOperadora; this class only exposes it next to the rows it
// writes.
bool GravacaoConstatacoes::envioLiberado(const QSqlDatabase &db, const QString &codOper)
{
    return ServicosOperadora(db, codOper).transmissaoPermitida();
}

} // namespace kelpa
