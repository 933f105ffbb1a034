// Quadro 8 open on one station while another saves it: the amount typed next is refused
// with the message that names the other station, the cell keeps what was typed, and
// the question that follows reloads the quarter on "Sim".

#include "contraprestacoes_ui_apoio.h"

#include "apoio/Capturas.h"

#include "app/banco/ConexaoBanco.h"
#include "app/ui/MensagemDlg.h"
#include "quadros/demonstracoes/ContraprestacoesLiquidas.h"
#include "quadros/demonstracoes/ui/GradeValores.h"
#include "quadros/receitas_despesas/ui/ModeloContraprestacoes.h"

#include <QCoreApplication>

using namespace kelpa;
using namespace kelpa::teste;

namespace {
class ConflitoQuadroUi : public QuadroContraprestacoesTeste
{
};
} // namespace

TEST_F(ConflitoQuadroUi, AnotherStationsSaveIsToldAndTheQuadroReloadsOnSim)
{
    QList<DesvioMensagens::Chamada> caixas;
    int resposta = mrNao;
    DesvioMensagens desvio([&](const DesvioMensagens::Chamada &c) {
        caixas << c;
        return c.tipo == TipoMensagem::Confirmacao ? resposta : mrOk;
    });
    auto host = abrir();
    ASSERT_NE(quadro, nullptr);
    ModeloContraprestacoes *m = quadro->modelo(0);
    const QModelIndex sp = m->indiceDe(QStringLiteral("SP"), LinhaReceitaUF::RectPre);
    const QModelIndex rj = m->indiceDe(QStringLiteral("RJ"), LinhaReceitaUF::RectPre);
    const QString rjAntes = texto(rj);
    const QVariant rjGuardado = escalar(QStringLiteral("SELECT VL_RECT_PRE FROM RECEITASDESPESASUF WHERE CD_OPER = '345678' "
                                                    "AND DT_INIC_VIGN = '2007-01-01' AND CD_UF = 'RJ'"));

    // Station B saves SP of the same quarter.
    auto outra = ConexaoBanco::abrir(home.filePath(QStringLiteral("Kelpa.db")));
    ContraprestacoesLiquidas estacaoB(outra->db(), oper, QDate(2007, 1, 1));
    estacaoB.carregar();
    qputenv("KELPA_ESTACAO", "SALA-2");
    ASSERT_TRUE(estacaoB.informar(QStringLiteral("SP"), LinhaReceitaUF::RectPre, Moeda::deCentavos(12300)));
    qunsetenv("KELPA_ESTACAO");

    // A types in RJ: refused, told, and with "Não" the typed amount stays in its cell.
    digitarEConfirmar(quadro->grade(0), rj, QStringLiteral("55"));
    QCoreApplication::processEvents();
    ASSERT_EQ(caixas.size(), 2);
    EXPECT_EQ(caixas.at(0).tipo, TipoMensagem::Erro);
    EXPECT_TRUE(caixas.at(0).texto.startsWith(QStringLiteral("Os dados deste quadro foram alterados em outra estação.")));
    EXPECT_TRUE(caixas.at(0).texto.contains(QStringLiteral("SALA-2"))) << caixas.at(0).texto.toStdString();
    EXPECT_TRUE(caixas.at(0).texto.contains(QStringLiteral("SP")));
    EXPECT_EQ(caixas.at(1).tipo, TipoMensagem::Confirmacao);
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(texto(sp), QStringLiteral("5.350.000,00"));
    EXPECT_EQ(texto(rj), QStringLiteral("55"));
    EXPECT_EQ(m->data(rj, Qt::EditRole).toString(), QStringLiteral("55"));
    EXPECT_NE(rjAntes, QStringLiteral("55"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT VL_RECT_PRE FROM RECEITASDESPESASUF WHERE CD_OPER = '345678' "
                                     "AND DT_INIC_VIGN = '2007-01-01' AND CD_UF = 'RJ'")).toString(), rjGuardado.toString());
    EXPECT_EQ(escalar(QStringLiteral("SELECT VL_RECT_PRE FROM RECEITASDESPESASUF WHERE CD_OPER = '345678' "
                                     "AND DT_INIC_VIGN = '2007-01-01' AND CD_UF = 'SP'")).toDouble(), 123.0);
    capturar(host.get(), QStringLiteral("quadro8-conflito-mantido"));

    // Another amount typed there: refused again; "Sim" now shows what is stored, B's save
    // included, and A's typing goes through.
    resposta = mrSim;
    caixas.clear();
    digitarEConfirmar(quadro->grade(0), quadro->modelo(0)->indiceDe(QStringLiteral("RJ"), LinhaReceitaUF::RectPre), QStringLiteral("66"));
    QCoreApplication::processEvents();
    ASSERT_EQ(caixas.size(), 2);
    m = quadro->modelo(0);
    EXPECT_EQ(texto(m->indiceDe(QStringLiteral("SP"), LinhaReceitaUF::RectPre)), QStringLiteral("123,00"));
    EXPECT_EQ(texto(m->indiceDe(QStringLiteral("RJ"), LinhaReceitaUF::RectPre)), rjAntes);
    caixas.clear();
    digitarEConfirmar(quadro->grade(0), m->indiceDe(QStringLiteral("RJ"), LinhaReceitaUF::RectPre), QStringLiteral("55"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(caixas.isEmpty());
    EXPECT_EQ(escalar(QStringLiteral("SELECT VL_RECT_PRE FROM RECEITASDESPESASUF WHERE CD_OPER = '345678' "
                                     "AND DT_INIC_VIGN = '2007-01-01' AND CD_UF = 'RJ'")).toDouble(), 55.0);
}
