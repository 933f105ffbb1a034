#include "GravacaoConstatacoes.h"

#include "app/NumeracaoLivre.h"
#include "app/ServicosOperadora.h"
#include "app/banco/Consulta.h"
#include "app/banco/DriverBanco.h"

#include <algorithm>

namespace kelpa {

namespace {

// Bound as text even when empty: the lists and the gate test for empty strings, and
// the regulator's file expects them.
QVariant textoNaoNulo(const QString &texto)
{
    return texto.isNull() ? QVariant(QString::fromLatin1("", 0)) : QVariant(texto);
}

} // namespace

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

void GravacaoConstatacoes::apagarTodas() const
{
    Consulta(m_db, QStringLiteral("DELETE FROM VALIDACAO WHERE CD_OPER = :CDOPER"))
        .bind(QStringLiteral(":CDOPER"), m_codOper)
        .executar();
}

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

void GravacaoConstatacoes::gravar(const QList<Constatacao> &constatacoes) const
{
    // Another station validating the operator at the same moment may have written
    // numbers this transaction cannot see: the key refuses a repeated one, and the
    // findings take the next free numbers instead.
    NumeracaoLivre numeracao(m_db, QStringLiteral("VALIDACAO"), QStringLiteral("NR_VLDC_SEQL"), QStringLiteral("CD_OPER = :CDOPER"),
                             {{QStringLiteral(":CDOPER"), m_codOper}});
    if (m_aoTomar)
        numeracao.aoTomarNumero(m_aoTomar);
    // A run finds hundreds: many findings a statement, numbered one after another from
    // the number taken (a server is reached once a block instead of four times a finding).
    constexpr int colunas = 12;
    const int porBloco = std::max(1, DriverBanco::de(m_db).valoresPorInsercao() / colunas);
    for (qsizetype inicio = 0; inicio < constatacoes.size(); inicio += porBloco) {
        const QList<Constatacao> bloco = constatacoes.mid(inicio, porBloco);
        numeracao.inserir(
            insercao(int(bloco.size())),
            [&](Consulta &q, qint64 numero) {
                for (qsizetype i = 0; i < bloco.size(); ++i) {
                    const Constatacao &c = bloco.at(i);
                    vincular(q, int(i), numero + i, c.quadro, c.mensagem, QString(), QStringLiteral("2"), c.dePeri());
                }
            },
            int(bloco.size()));
    }
}

bool GravacaoConstatacoes::envioLiberado(const QSqlDatabase &db, const QString &codOper)
{
    return ServicosOperadora(db, codOper).transmissaoPermitida();
}

} // namespace kelpa
