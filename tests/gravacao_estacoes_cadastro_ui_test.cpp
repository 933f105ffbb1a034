// Quadro 1 open on one station while another saves the same period: the save is
// refused with the message that names the other station and what it changed, the
// screen keeps what was typed, and "Sim" to the question that follows shows what the
// other station saved.

#include "cadastro_ui_apoio.h"

#include "apoio/Capturas.h"

#include "quadros/base/VersaoQuadro.h"
#include "quadros/cadastro/CadastroComplementar.h"
#include "quadros/cadastro/CadastroPessoas.h"
#include "quadros/cadastro/ui/TFrameCadComplemento.h"
#include "quadros/cadastro/ui/TfrmCadastroTelefone.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::CadastroUiTeste;
using kelpa::teste::digita;
using kelpa::teste::kOper;

namespace {
class ConflitoCadastroUi : public CadastroUiTeste
{
protected:
    // Reads one column of person 0's row in DADOSPESSOAS straight from the database, so the checks
    // see what is stored rather than what the screen shows. The column name is pasted into the SQL
    // text, so only names written by the test belong here.
    QString guardado(const char *coluna) const
    {
        return valor(QStringLiteral("SELECT %1 FROM DADOSPESSOAS WHERE CD_OPER = '345678' AND ID_PSOA = 0").arg(QLatin1String(coluna)));
    }
};
} // namespace

TEST_F(ConflitoCadastroUi, QuadroOneRefusedKeepsWhatWasTypedAndSimShowsTheOtherStationsValues)
{
    // The period is complete, saved by this station.
    CadastroComplementar cadastro(banco.db(), kOper);
    // The period is created and then filled and saved by this station, so the frame opens in
    // editing on stored values; the later checks expect this save to leave the trade name EXEMPLO
    // and the district CONSOLAÇÃO.
    cadastro.garantirPrimeiroPeriodo();
    const QDate periodo = cadastro.Periodos().first();
    cadastro.grava(kelpa::teste::preencheCadastro(banco, cadastro, kOper, periodo));

    // Every message box is recorded in `caixas` instead of being shown. The handler reads
    // `resposta` through the reference capture at each call, so changing it later changes the
    // answer to later questions; boxes that are not confirmations get mrOk.
    QList<DesvioMensagens::Chamada> caixas;
    int resposta = mrNao;
    DesvioMensagens desvio([&](const DesvioMensagens::Chamada &c) {
        caixas << c;
        return c.tipo == TipoMensagem::Confirmacao ? resposta : mrOk;
    });
    TfrmExibeQuadro host(contexto, 1);
    auto *quadro = qobject_cast<TFrameCadComplemento *>(host.quadro());
    ASSERT_NE(quadro, nullptr);
    host.show();
    // Clicks and typing need the window active; without this wait they could reach no widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    ASSERT_TRUE(quadro->editando());
    ASSERT_EQ(quadro->edtNomeFantasia()->text(), QStringLiteral("EXEMPLO"));

    // Station B (the test's own connection) saves the trade name and the e-mail.
    qputenv("KELPA_ESTACAO", "SALA-2");
    {
        CadastroComplementar estacaoB(banco.db(), kOper);
        // B loads what is stored now, so its save is over the current version and is accepted;
        // only A's copy becomes stale.
        PeriodoCadastro p = estacaoB.carrega(periodo);
        p.nomeFantasia = QStringLiteral("NOME DE B");
        p.email = QStringLiteral("b@exemplo.com.br");
        estacaoB.grava(p);
    }
    qunsetenv("KELPA_ESTACAO");

    // A types a trade name and confirms: refused, told, and with "Não" all typed stays.
    digita(quadro->edtNomeFantasia(), QStringLiteral("nome de a"));
    digita(quadro->matriz().bairro, QStringLiteral("jardins"));
    QTest::mouseClick(quadro->btnConfirmar(), Qt::LeftButton);
    // Exactly two boxes: the refusal, then the question answered with `resposta`, here mrNao,
    // which keeps what was typed.
    ASSERT_EQ(caixas.size(), 2);
    EXPECT_EQ(caixas.at(0).tipo, TipoMensagem::Erro);
    EXPECT_TRUE(caixas.at(0).texto.startsWith(VersaoQuadro::mensagemConflito())) << caixas.at(0).texto.toStdString();
    EXPECT_TRUE(caixas.at(0).texto.contains(QStringLiteral("SALA-2"))) << caixas.at(0).texto.toStdString();
    EXPECT_TRUE(caixas.at(0).texto.contains(QStringLiteral("Nome Fantasia"))) << caixas.at(0).texto.toStdString();
    EXPECT_TRUE(caixas.at(0).texto.contains(QStringLiteral("E-mail da Operadora"))) << caixas.at(0).texto.toStdString();
    EXPECT_FALSE(caixas.at(0).texto.contains(QStringLiteral("Endereço da Matriz"))) << caixas.at(0).texto.toStdString();
    EXPECT_EQ(caixas.at(1).tipo, TipoMensagem::Confirmacao);
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(quadro->edtNomeFantasia()->text(), QStringLiteral("NOME DE A"));
    EXPECT_EQ(quadro->matriz().bairro->text(), QStringLiteral("JARDINS"));
    // Confirm stays enabled for another try, and the database still holds B's trade name and the
    // old district: nothing of A's was written.
    EXPECT_TRUE(quadro->btnConfirmar()->isEnabled());
    EXPECT_EQ(guardado("NM_FANT"), QStringLiteral("NOME DE B"));
    EXPECT_EQ(guardado("NM_BAIR"), QStringLiteral("CONSOLAÇÃO"));
    kelpa::teste::capturar(&host, QStringLiteral("quadro1-conflito-mantido"));

    // Confirmed again: refused again; "Sim" shows what B saved.
    resposta = mrSim;
    caixas.clear();
    QTest::mouseClick(quadro->btnConfirmar(), Qt::LeftButton);
    ASSERT_EQ(caixas.size(), 2);
    EXPECT_TRUE(caixas.at(0).texto.startsWith(VersaoQuadro::mensagemConflito()));
    // "Sim" replaced both what A typed and what it had loaded: B's name and e-mail appear and the
    // district goes back to the stored one, dropping A's "JARDINS".
    EXPECT_EQ(quadro->edtNomeFantasia()->text(), QStringLiteral("NOME DE B"));
    EXPECT_EQ(quadro->edtEmailOperadora()->text(), QStringLiteral("b@exemplo.com.br"));
    EXPECT_EQ(quadro->matriz().bairro->text(), QStringLiteral("CONSOLAÇÃO"));
    EXPECT_TRUE(quadro->editando());

    // Typed over what is stored now, the save goes through, and again after it.
    caixas.clear();
    // After "Sim" A holds the version B saved, so this save is over the current one and goes
    // through; B's e-mail, loaded with it, is written back unchanged.
    digita(quadro->edtNomeFantasia(), QStringLiteral("nome de a"));
    QTest::mouseClick(quadro->btnConfirmar(), Qt::LeftButton);
    ASSERT_FALSE(caixas.isEmpty());
    EXPECT_EQ(caixas.last().texto, QStringLiteral("Dados Gravados com sucesso..."));
    EXPECT_EQ(guardado("NM_FANT"), QStringLiteral("NOME DE A"));
    EXPECT_EQ(guardado("DE_MAIL"), QStringLiteral("b@exemplo.com.br"));
    confereSemTransacaoAberta();
}

TEST_F(ConflitoCadastroUi, ThePhoneDialogRefusedOffersToLoadTheOtherStationsPhone)
{
    // A person with one phone saved by this station; `sequencia` identifies that phone, and the
    // dialog opens on it.
    CadastroPessoas pessoas(banco.db(), kOper);
    DadosPessoa d;
    d.nome = QStringLiteral("BRUNO");
    d.documento = QStringLiteral("11144477735");
    const int pessoa = pessoas.inclui(d);
    const QDate data = pessoas.carrega(pessoa)->dataDados;
    Telefone t;
    t.ddd = QStringLiteral("21");
    t.numero = QStringLiteral("22220000");
    const int sequencia = pessoas.gravaTelefone(pessoa, data, t);

    QList<DesvioMensagens::Chamada> caixas;
    DesvioMensagens desvio([&](const DesvioMensagens::Chamada &c) {
        caixas << c;
        // Here every question is answered "Sim" from the start.
        return c.tipo == TipoMensagem::Confirmacao ? mrSim : mrOk;
    });
    TfrmCadastroTelefone dialogo(dados.db(), kOper, pessoa, data, sequencia);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    ASSERT_EQ(dialogo.edtNumero()->text(), QStringLiteral("22220000"));

    qputenv("KELPA_ESTACAO", "SALA-2");
    // The same sequence makes SALA-2 change the very phone the dialog already loaded.
    t.sequencia = sequencia;
    t.numero = QStringLiteral("33330000");
    CadastroPessoas(banco.db(), kOper).gravaTelefone(pessoa, data, t);
    qunsetenv("KELPA_ESTACAO");
    const auto guardado = [&] {
        return valor(QStringLiteral("SELECT NR_TELF FROM TELEFONESPESSOAS WHERE CD_OPER = '345678' AND ID_PSOA = %1").arg(pessoa));
    };

    // Refused: the error names SALA-2 and also shows the number that station stored, and the
    // stored number stays B's.
    digita(dialogo.edtNumero(), QStringLiteral("44440000"));
    QTest::mouseClick(dialogo.btnConfirmar(), Qt::LeftButton);
    ASSERT_EQ(caixas.size(), 2);
    EXPECT_TRUE(caixas.at(0).texto.startsWith(VersaoQuadro::mensagemConflito())) << caixas.at(0).texto.toStdString();
    EXPECT_TRUE(caixas.at(0).texto.contains(QStringLiteral("SALA-2")));
    EXPECT_TRUE(caixas.at(0).texto.contains(QStringLiteral("33330000"))) << caixas.at(0).texto.toStdString();
    EXPECT_EQ(guardado(), QStringLiteral("33330000"));
    // "Sim" showed the phone as the other station left it; the dialog stays open.
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_EQ(dialogo.edtNumero()->text(), QStringLiteral("33330000"));

    caixas.clear();
    // The reload gave the dialog B's version, so this save raises no box, accepts the dialog and
    // stores A's number.
    digita(dialogo.edtNumero(), QStringLiteral("44440000"));
    QTest::mouseClick(dialogo.btnConfirmar(), Qt::LeftButton);
    EXPECT_TRUE(caixas.isEmpty());
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_EQ(guardado(), QStringLiteral("44440000"));
}
