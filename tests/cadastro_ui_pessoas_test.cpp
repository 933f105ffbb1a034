// Arquivo > Cadastrar: the register's lists of natural and legal persons and the
// printing of persons, assets and real estate, opened from the main window's menu and
// driven with clicks and keys as a user would.

#include "apoio/Capturas.h"
#include "apoio/Modal.h"
#include "apoio/FalhaPlantada.h"
#include "cadastro_ui_apoio.h"
#include "receitas_despesas_ui_apoio.h"

#include "quadros/base/ui/TfrmExibeQuadro.h"
#include "quadros/cadastro/ui/TfrmCadastroGenerico.h"
#include "quadros/cadastro/ui/TfrmCadastroPessoa.h"
#include "quadros/cadastro/ui/TfrmDadosPessoasAtivosImoveis.h"
#include "relatorios/ui/VisualizadorRelatorio.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <functional>

using namespace kelpa;
using kelpa::teste::capturar;
using kelpa::teste::contaLinhas;
using kelpa::teste::digita;
using kelpa::teste::quandoAbrir;
using kelpa::teste::textos;
using kelpa::teste::plantarFalha;

namespace {

class PessoasUiTeste : public kelpa::teste::CadastroUiDemonstracaoTeste
{
protected:
    // Stores a person straight through CadastroPessoas, without any dialog, and returns the id
    // that inclui hands back. Tests call it before the list is opened, so the list loads the new
    // rows when it is built.
    int inclui(const QString &tipo, const QString &nome, const QString &documento)
    {
        DadosPessoa d;
        d.tipo = tipo;
        d.nome = nome;
        d.documento = documento;
        return CadastroPessoas(dados.db(), kelpa::teste::kOper).inclui(d);
    }
    // Reads column c of the list's model from top to bottom in the current display order, so
    // comparing against it checks the sorting as well as the contents. An empty model yields an
    // empty list.
    static QStringList coluna(const TfrmCadastroGenerico *lista, int c)
    {
        QStringList r;
        for (int i = 0; i < lista->modelo()->rowCount(); ++i)
            r << lista->modelo()->index(i, c).data().toString();
        return r;
    }
    // A click on a column title, where the user clicks.
    static void clicaTitulo(TfrmCadastroGenerico *lista, int c)
    {
        // The horizontal header of the list's grid is the widget a user clicks to sort.
        QHeaderView *titulos = lista->grade()->horizontalHeader();
        // The click lands in the middle of section c, measured in viewport coordinates, so it
        // still hits the title when the header is scrolled. For example, a section starting at 120
        // with width 80 is clicked at x = 160, at half the header's height.
        const QPoint ponto(titulos->sectionViewportPosition(c) + titulos->sectionSize(c) / 2, titulos->height() / 2);
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, ponto);
    }
    void selecionaNome(TfrmCadastroGenerico *lista, const QString &nome)
    {
        // indexOf gives -1 when the name is absent, and the next assert then reports that name.
        const int linha = static_cast<int>(coluna(lista, TfrmCadastroGenerico::ColunaNome).indexOf(nome));
        // ASSERT inside a void helper only returns from the helper, so the calling test goes on
        // after a failure here.
        ASSERT_GE(linha, 0) << nome.toStdString();
        const QTableView *grade = lista->grade();
        // The click goes to the centre of the cell in column 1 of the found row, so the list's own
        // selection handling runs as it would for a user.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(lista->modelo()->index(linha, 1)).center());
        // linhaAtual must follow the click, otherwise later button clicks would act on another
        // row.
        ASSERT_EQ(lista->linhaAtual(), linha);
    }
    // Counts one person's rows across its three tables, filtered by operator code and id. A stored
    // person with details and one phone gives 3, and a fully deleted one gives 0.
    int linhasDe(int id) const
    {
        int total = 0;
        for (const char *tabela : {"PESSOAS", "DADOSPESSOAS", "TELEFONESPESSOAS"})
            total += contaLinhas(banco, QString::fromLatin1(tabela), QStringLiteral("CD_OPER = '345678' AND ID_PSOA = %1").arg(id));
        return total;
    }
};

} // namespace

// Opens each list from the main window's actions. abrePor hands the callback the host and the
// modal it opened, and any modal that is not a list host is dismissed with Escape so the loop
// cannot hang on an unexpected dialog.
TEST_F(PessoasUiTeste, TheFileMenuOpensBothListsAndThePrinting)
{
    kelpa::teste::JanelaPrincipalTeste principal(contexto, home.path(), ini(), kelpa::teste::kOper);
    struct Caso {
        QString acao, titulo, documento, dica;
    };
    // Each case pairs an action name with the title, the header of the document column and the
    // tooltip suffix expected from that list.
    for (const Caso &caso : {Caso{QStringLiteral("ActCadastroPFJ"), QStringLiteral("Pessoas Físicas"), QStringLiteral("CPF"), QStringLiteral("Pessoa Física")},
                             Caso{QStringLiteral("actPessoaJuridica"), QStringLiteral("Pessoas Jurídicas"), QStringLiteral("CNPJ"), QStringLiteral("Pessoa Jurídica")}}) {
        QString aberto;
        principal.abrePor(caso.acao, [&](TfrmExibeQuadro *host, QWidget *modal) {
            // host may be null or hold another quadro, and qobject_cast then gives null, so the
            // branch below escapes the modal.
            auto *lista = host ? qobject_cast<TfrmCadastroGenerico *>(host->quadro()) : nullptr;
            if (!lista) {
                QTest::keyClick(modal, Qt::Key_Escape);
                return;
            }
            // The title is recorded inside the callback and checked after abrePor returns, so a
            // list that never opened shows up as an empty title instead of passing silently.
            aberto = lista->titulo();
            EXPECT_EQ(lista->modelo()->headerData(0, Qt::Horizontal).toString(), caso.documento);
            EXPECT_EQ(lista->modelo()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
            EXPECT_EQ(lista->btIncluir()->toolTip(), QStringLiteral("Incluir ") + caso.dica);
            EXPECT_EQ(lista->btExcluir()->toolTip(), QStringLiteral("Excluir ") + caso.dica);
            EXPECT_EQ(lista->btEditar()->toolTip(), QStringLiteral("Editar ") + caso.dica);
            // The generic list's period controls stay hidden for both person lists.
            EXPECT_FALSE(lista->cbxPeriodo()->isVisible());
            EXPECT_FALSE(lista->btnIncluiPeriodo()->isVisible());
            // Nothing changed yet: only Cancel does something.
            EXPECT_FALSE(lista->btnConfirmar()->isEnabled());
            EXPECT_TRUE(lista->btnDesfaz()->isVisible());
            // The operator itself is never listed.
            EXPECT_FALSE(lista->lista().isEmpty());
            for (const PessoaCadastrada &p : lista->lista())
                EXPECT_NE(p.idPsoa, 0);
            capturar(host, caso.acao);
            // Cancel closes the host, which lets abrePor return so the next case can open its own
            // list.
            QTest::mouseClick(lista->btnDesfaz(), Qt::LeftButton);
        });
        EXPECT_EQ(aberto, caso.titulo);
    }
    // The printing action is checked only by the title of what it opens.
    EXPECT_EQ(principal.tituloAbertoPor(QStringLiteral("actRelDadosPAI")), QStringLiteral("Impressão de Dados Pessoas / Ativos e Imóveis"));
    // After all three actions no modal is left open to leak into later tests.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PessoasUiTeste, EachTitleClickTurnsTheOrderRoundWhateverTheColumn)
{
    // Names at both ends of the alphabet, one starting with an accented letter, fix the first and
    // last rows of the name order.
    inclui(QStringLiteral("F"), QStringLiteral("ÁLVARO DIAS"), QStringLiteral("11144477735"));
    inclui(QStringLiteral("F"), QStringLiteral("ZULEIDE COSTA"), QStringLiteral("98765432100"));
    TfrmExibeQuadro host(contexto, 14);
    auto *lista = abre<TfrmCadastroGenerico>(host);
    ASSERT_TRUE(lista);
    // First listed by name, ascending (an accent does not send a name to the end): the
    // demo's four professionals and the two above.
    const QStringList crescente = coluna(lista, 1);
    // The demo's four persons plus the two included above make six rows; on failure the names are
    // printed joined by commas.
    ASSERT_EQ(crescente.size(), 6) << crescente.join(u',').toStdString();
    EXPECT_EQ(crescente.first(), QStringLiteral("ÁLVARO DIAS"));
    EXPECT_EQ(crescente.last(), QStringLiteral("ZULEIDE COSTA"));
    // colunaOrdenada reports column 1 before any click, so the list opens ordered by name.
    EXPECT_EQ(lista->modelo()->colunaOrdenada(), 1);
    // The expectation after the first click is the exact reverse of the opening order.
    QStringList decrescente = crescente;
    std::reverse(decrescente.begin(), decrescente.end());

    // A click on the title that is already sorted flips to descending, and a second click flips
    // back to ascending.
    clicaTitulo(lista, 1);
    EXPECT_EQ(coluna(lista, 1), decrescente);
    clicaTitulo(lista, 1);
    EXPECT_EQ(coluna(lista, 1), crescente);
    // The direction is one for the list: the next title, whichever, lists descending.
    clicaTitulo(lista, 0);
    EXPECT_EQ(lista->modelo()->colunaOrdenada(), 0);
    // After the click on the document column the larger formatted CPF comes first.
    QStringList documentos = coluna(lista, 0);
    EXPECT_EQ(documentos.first(), QStringLiteral("987.654.321-00"));
    // Sorting the displayed strings with std::greater gives the expected descending text order of
    // the formatted documents.
    std::sort(documentos.begin(), documentos.end(), std::greater<>());
    EXPECT_EQ(coluna(lista, 0), documentos);
    // A further click on the same column turns the order to ascending, so the smaller CPF leads.
    clicaTitulo(lista, 0);
    EXPECT_EQ(coluna(lista, 0).first(), QStringLiteral("111.444.777-35"));
    capturar(&host, QStringLiteral("pessoas-fisicas-lista"));
}

TEST_F(PessoasUiTeste, APersonIsIncludedAndEditedWithItsAddressAndSituation)
{
    // Every message box is answered OK so nothing can block, and the test checks at the end that
    // no message was shown at all.
    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    TfrmExibeQuadro host(contexto, 27);
    auto *lista = abre<TfrmCadastroGenerico>(host);
    ASSERT_TRUE(lista);
    // Row count before the inclusion, for the one-row growth checked after the dialog closes.
    const int antes = lista->modelo()->rowCount();

    // quandoAbrir registers the callback before the click that opens the dialog; the click runs
    // the dialog modally and returns once the callback has confirmed it.
    quandoAbrir<TfrmCadastroPessoa>([&](TfrmCadastroPessoa *dialogo) {
        EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Cadastro de Pessoas Jurídicas"));
        EXPECT_FALSE(dialogo->pnlTipo()->isVisible());
        EXPECT_TRUE(dialogo->pnlEndereco()->isVisible());
        EXPECT_FALSE(dialogo->chkInativa()->isVisible()); // a new person is active
        EXPECT_EQ(dialogo->lblNome()->text(), QStringLiteral("Razão Social:"));
        // Typed in lower case; the list and the stored name come back in upper case.
        digita(dialogo->edtRzSocial(), QStringLiteral("clinica exemplo ltda"));
        digita(dialogo->edtCPF_CNPJ(), QStringLiteral("11222333000181"));
        digita(dialogo->edtEmail(), QStringLiteral("clinica@exemplo.com.br"));
        QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);
    });
    QTest::mouseClick(lista->btIncluir(), Qt::LeftButton);
    // The new row is in the list as soon as the dialog closes, with its CNPJ shown formatted.
    ASSERT_EQ(lista->modelo()->rowCount(), antes + 1);
    EXPECT_TRUE(coluna(lista, 0).contains(QStringLiteral("11.222.333/0001-81")));
    // An inclusion counts as a change, so the list's Confirm becomes enabled.
    EXPECT_TRUE(lista->btnConfirmar()->isEnabled());
    // The id is read by the raw, unformatted document and used in the query after the edit.
    const QString id = valor(QStringLiteral("SELECT ID_PSOA FROM PESSOAS WHERE CD_CPF_CNPJ = '11222333000181'"));

    // The person is found by its upper-cased name.
    selecionaNome(lista, QStringLiteral("CLINICA EXEMPLO LTDA"));
    quandoAbrir<TfrmCadastroPessoa>([&](TfrmCadastroPessoa *dialogo) {
        EXPECT_TRUE(dialogo->chkInativa()->isVisible());
        EXPECT_FALSE(dialogo->chkInativa()->isChecked());
        EXPECT_EQ(dialogo->edtRzSocial()->text(), QStringLiteral("CLINICA EXEMPLO LTDA"));
        // Ticking the box marks the person inactive, which is stored as 'T' in LG_INAT.
        QTest::mouseClick(dialogo->chkInativa(), Qt::LeftButton);
        digita(dialogo->edtLogradouro(), QStringLiteral("rua nova"));
        digita(dialogo->edtNumero(), QStringLiteral("45"));
        capturar(dialogo, QStringLiteral("pessoa-juridica-edicao"));
        QTest::mouseClick(dialogo->btnConfirmar(), Qt::LeftButton);
    });
    QTest::mouseClick(lista->btEditar(), Qt::LeftButton);
    // The edit is already written when the person dialog closes, before the list's Confirm; the
    // concatenated select checks three columns in one comparison.
    EXPECT_EQ(valor(QStringLiteral("SELECT LG_INAT || '|' || DE_ENDR || '|' || NR_ENDERECO FROM DADOSPESSOAS WHERE ID_PSOA = %1").arg(id)),
              QStringLiteral("T|RUA NOVA|45"));
    // The inactive person stays in the register's own list.
    EXPECT_TRUE(coluna(lista, 1).contains(QStringLiteral("CLINICA EXEMPLO LTDA")));
    // On failure the texts of all messages shown are printed joined by '|'.
    EXPECT_TRUE(mensagens.chamadas().isEmpty()) << textos(mensagens).join(u'|').toStdString();
    // Everything is stored already: Confirm only closes.
    QTest::mouseClick(lista->btnConfirmar(), Qt::LeftButton);
    EXPECT_FALSE(host.isVisible());
    EXPECT_EQ(host.result(), QDialog::Accepted);
    // No transaction is left open once the host has closed.
    confereSemTransacaoAberta();
}

TEST_F(PessoasUiTeste, OnlyAPersonNamedNowhereAndNeverTransmittedIsDeleted)
{
    // One company referenced nowhere and one about to be marked as transmitted, both legal persons
    // added to the demo data.
    const int livre = inclui(QStringLiteral("J"), QStringLiteral("EMPRESA LIVRE"), QStringLiteral("11222333000181"));
    const int enviada = inclui(QStringLiteral("J"), QStringLiteral("EMPRESA ENVIADA"), QStringLiteral("48273165000163"));
    // The transmission flag is set on both the person and its details row. No phone is added, so
    // this company keeps 2 rows.
    executarSql(dados.db(), QStringLiteral("UPDATE PESSOAS SET LG_ALTR_TRAM = 'T' WHERE ID_PSOA = %1").arg(enviada));
    executarSql(dados.db(), QStringLiteral("UPDATE DADOSPESSOAS SET LG_ALTR_TRAM = 'T' WHERE ID_PSOA = %1").arg(enviada));
    // Confirmations are answered Sim and every other message OK, so a delete goes ahead once it
    // has been asked.
    DesvioMensagens mensagens([](const auto &c) { return c.tipo == TipoMensagem::Confirmacao ? mrSim : mrOk; });
    TfrmExibeQuadro host(contexto, 27);
    auto *lista = abre<TfrmCadastroGenerico>(host);
    ASSERT_TRUE(lista);

    // The branch of Quadro 7 is named by another register: refused before any question.
    selecionaNome(lista, QStringLiteral("SAÚDE EXEMPLO - FILIAL CAMPINAS"));
    // The delete button is enabled for the branch; the refusal comes only on clicking, before any
    // confirmation is asked.
    EXPECT_TRUE(lista->btExcluir()->isEnabled());
    // The branch's id is found by name so its rows can be counted after the refusal.
    const int filial = valor(QStringLiteral("SELECT ID_PSOA FROM PESSOAS WHERE NM_PSOA LIKE '%FILIAL%'")).toInt();
    QTest::mouseClick(lista->btExcluir(), Qt::LeftButton);
    // Exactly one message is shown, a warning, with no confirmation before it.
    EXPECT_EQ(textos(mensagens), QStringList{QStringLiteral("O registro não pode ser excluído, pois seus dados são usados em outros "
                                                            "itens de informações do sistema.")});
    EXPECT_EQ(mensagens.chamadas().first().tipo, TipoMensagem::Cuidado);
    EXPECT_EQ(linhasDe(filial), 3); // person, details and phone

    // A transmitted person cannot be deleted.
    selecionaNome(lista, QStringLiteral("EMPRESA ENVIADA"));
    // For the transmitted person the button is already disabled on selection, while editing stays
    // allowed.
    EXPECT_FALSE(lista->btExcluir()->isEnabled());
    EXPECT_TRUE(lista->btEditar()->isEnabled());

    selecionaNome(lista, QStringLiteral("EMPRESA LIVRE"));
    ASSERT_TRUE(lista->btExcluir()->isEnabled());
    QTest::mouseClick(lista->btExcluir(), Qt::LeftButton);
    // The last message is the confirmation, answered Sim, after which every row of the person is
    // gone.
    EXPECT_EQ(textos(mensagens).last(), QStringLiteral("Deseja excluir o Registro?"));
    EXPECT_EQ(mensagens.chamadas().last().tipo, TipoMensagem::Confirmacao);
    EXPECT_EQ(linhasDe(livre), 0);
    EXPECT_FALSE(coluna(lista, 1).contains(QStringLiteral("EMPRESA LIVRE")));
    // A delete counts as a change and enables the list's Confirm.
    EXPECT_TRUE(lista->btnConfirmar()->isEnabled());
    // The transmitted company still has its person and details rows.
    EXPECT_EQ(linhasDe(enviada), 2);
    confereSemTransacaoAberta();
}

TEST_F(PessoasUiTeste, ADeleteThatFailsHalfWayDeletesNothing)
{
    const int pessoa = inclui(QStringLiteral("F"), QStringLiteral("JOANA PRADO"), QStringLiteral("11144477735"));
    CadastroPessoas pessoas(dados.db(), kelpa::teste::kOper);
    Telefone t;
    t.ddd = QStringLiteral("11");
    t.numero = QStringLiteral("33334444");
    // gravaTelefone needs the date of the details row, taken from carrega; its result is
    // dereferenced, so the person must already exist.
    pessoas.gravaTelefone(pessoa, pessoas.carrega(pessoa)->dataDados, t);
    // Person, details and phone give three rows before the delete.
    ASSERT_EQ(linhasDe(pessoa), 3);
    // The person row, deleted last, cannot go.
    plantarFalha(dados.db(), QStringLiteral("FALHA_PESSOAS"), QStringLiteral("DELETE"), QStringLiteral("PESSOAS"), QStringLiteral("falha simulada"));
    DesvioMensagens mensagens([](const auto &c) { return c.tipo == TipoMensagem::Confirmacao ? mrSim : mrOk; });
    TfrmExibeQuadro host(contexto, 14);
    auto *lista = abre<TfrmCadastroGenerico>(host);
    ASSERT_TRUE(lista);
    selecionaNome(lista, QStringLiteral("JOANA PRADO"));
    QTest::mouseClick(lista->btExcluir(), Qt::LeftButton);
    // At least the confirmation and the error must have been shown.
    ASSERT_GE(mensagens.chamadas().size(), 2);
    EXPECT_EQ(mensagens.chamadas().last().tipo, TipoMensagem::Erro);
    EXPECT_TRUE(textos(mensagens).last().contains(QStringLiteral("falha simulada"))) << textos(mensagens).last().toStdString();
    // All three rows are back, so the deletes that had succeeded were undone together with the one
    // that failed.
    EXPECT_EQ(linhasDe(pessoa), 3);
    EXPECT_TRUE(coluna(lista, 1).contains(QStringLiteral("JOANA PRADO")));
    // The host stays open and the person stays listed, so the user can try again.
    EXPECT_TRUE(host.isVisible());
    confereSemTransacaoAberta();
}

// --- "Relatórios": persons, assets and real estate --------------------------------

namespace {

// Fixture for the printing selector; it inherits the person helpers so tests can add persons
// before the selector opens.
class ImpressaoPessoasUiTeste : public PessoasUiTeste
{
protected:
    // A click on a tick box's square, where the user clicks.
    static void clica(QCheckBox *caixa) { QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(6, caixa->height() / 2)); }
    // EXPECT is used because ASSERT cannot return a value; callers ASSERT on the pointer returned.
    TfrmDadosPessoasAtivosImoveis *abreSeletor(TfrmExibeQuadro &host)
    {
        auto *s = abre<TfrmDadosPessoasAtivosImoveis>(host);
        EXPECT_TRUE(s);
        return s;
    }
    // Presses "Visualizar"; the preview that opens is closed and each report's first page returned.
    QStringList visualizar(TfrmDadosPessoasAtivosImoveis *seletor, bool abrePrevia = true)
    {
        // The list is held in a shared_ptr so the callback, which is copied into the registration,
        // writes to the same list this function returns.
        auto paginas = std::make_shared<QStringList>();
        // With abrePrevia false no callback is registered, for cases in which no preview may open;
        // the result is then empty.
        if (abrePrevia)
            kelpa::teste::quandoAbrirModal([paginas](QWidget *modal) {
                // For a report viewer, the first page of each report is read and its texts are
                // joined with '|'; any other modal is closed without being read.
                if (auto *v = qobject_cast<VisualizadorRelatorio *>(modal))
                    for (qsizetype inicio : v->documento().iniciosDosRelatorios())
                        *paginas << v->documento().textosDaPagina(inicio).join(u'|');
                modal->close();
            });
        // The click runs the preview modally; when it returns, the callback has already filled
        // paginas.
        QTest::mouseClick(seletor->btPrevia(), Qt::LeftButton);
        return *paginas;
    }
};

} // namespace

TEST_F(ImpressaoPessoasUiTeste, TheSelectorOffersFourReportsAndItsOptionsForPersons)
{
    // The selector in its host, with no changes made yet.
    TfrmExibeQuadro host(contexto, 25);
    auto *seletor = abreSeletor(host);
    ASSERT_TRUE(seletor);
    EXPECT_EQ(seletor->btnDesfaz()->text(), QStringLiteral("Retornar"));
    // The selector only prints: its cancel button reads "Retornar" and Confirm is hidden.
    EXPECT_FALSE(seletor->btnConfirmar()->isVisible());
    QStringList legendas;
    // CheckBox takes the report numbers 1 to 4, in the order of the captions checked below.
    for (int i = 1; i <= 4; ++i)
        legendas << seletor->CheckBox(i)->text();
    EXPECT_EQ(legendas, QStringList({QStringLiteral("Pessoas Físicas"), QStringLiteral("Pessoas Jurídicas"), QStringLiteral("Ativos"), QStringLiteral("Imóveis")}));
    EXPECT_EQ(seletor->btMarcar()->text(), QStringLiteral("&Marcar Todos"));
    EXPECT_EQ(seletor->btDesmarcar()->text(), QStringLiteral("&Desmarcar Todos"));
    EXPECT_EQ(seletor->btPrevia()->text(), QStringLiteral("&Visualizar"));
    // The reference date starts at today.
    EXPECT_EQ(seletor->DateEdit1()->date(), QDate::currentDate());

    // The options show while a person report is ticked, each time unticked.
    EXPECT_FALSE(seletor->grpOpcoes()->isVisible());
    // Ticking Ativos alone keeps the options hidden, while ticking Pessoas Jurídicas shows them.
    clica(seletor->CheckBox(3));
    EXPECT_FALSE(seletor->grpOpcoes()->isVisible());
    clica(seletor->CheckBox(2));
    EXPECT_TRUE(seletor->grpOpcoes()->isVisible());
    // CheckBox6 is ticked and then cleared again by ticking the other person report.
    clica(seletor->CheckBox6());
    clica(seletor->CheckBox(1));
    EXPECT_FALSE(seletor->CheckBox6()->isChecked());
    capturar(&host, QStringLiteral("impressao-pessoas-ativos-imoveis"));
    // Unticking both person reports hides the options again.
    clica(seletor->CheckBox(1));
    clica(seletor->CheckBox(2));
    EXPECT_FALSE(seletor->grpOpcoes()->isVisible());

    // The bulk buttons tick and untick the four reports; the options follow the person reports.
    QTest::keyClick(&host, Qt::Key_M, Qt::AltModifier); // a button's shortcut clicks it a moment later
    // qWaitFor polls until the fourth box is ticked, because the click that the shortcut triggers
    // arrives later.
    EXPECT_TRUE(QTest::qWaitFor([seletor] { return seletor->CheckBox(4)->isChecked(); }));
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(seletor->CheckBox(i)->isChecked()) << i;
    EXPECT_TRUE(seletor->grpOpcoes()->isVisible());
    QTest::mouseClick(seletor->btDesmarcar(), Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(seletor->CheckBox(i)->isChecked()) << i;
    EXPECT_FALSE(seletor->grpOpcoes()->isVisible());

    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    // With nothing ticked, Visualizar only warns; no callback is registered because no preview may
    // open.
    EXPECT_TRUE(visualizar(seletor, false).isEmpty());
    EXPECT_EQ(textos(mensagens), QStringList{QStringLiteral("Selecione um Relatório")});
    EXPECT_EQ(mensagens.chamadas().first().tipo, TipoMensagem::Cuidado);
}

TEST_F(ImpressaoPessoasUiTeste, AReportWithoutDataIsNamedAndNoPreviewOpensWhenNoneHasAny)
{
    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    TfrmExibeQuadro host(contexto, 25);
    auto *seletor = abreSeletor(host);
    ASSERT_TRUE(seletor);
    // Only Ativos is ticked, which has no data in the demo register.
    clica(seletor->CheckBox(3));
    EXPECT_TRUE(visualizar(seletor, false).isEmpty());
    // The message names each report without data on its own line, with \r as separator.
    EXPECT_EQ(textos(mensagens),
              QStringList{QStringLiteral("O(s) relatório(s) abaixo não apresentam dados para o período selecionado:\rAtivos\r")});
    // The box of the report without data is unticked, while Visualizar stays usable.
    EXPECT_FALSE(seletor->CheckBox(3)->isChecked());
    EXPECT_TRUE(seletor->btPrevia()->isEnabled());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ImpressaoPessoasUiTeste, OnlyTheReportsWithDataArePreviewedTogether)
{
    // A property is inserted directly so that the real-estate report has data.
    executarSql(dados.db(), QStringLiteral("INSERT INTO IMOVEIS (CD_SEQ_ATIVO, CD_OPER, CD_RGI, CD_BEM, LG_REDE_PROPRIA, CD_CENTRAL_CUSTODIA, "
                                           "LG_ALTR_TRAM) VALUES ('I000000001', '345678', '12345', '3001', 'S', 0, 'N')"));
    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    TfrmExibeQuadro host(contexto, 25);
    auto *seletor = abreSeletor(host);
    ASSERT_TRUE(seletor);
    // Before 2001 nobody's details were in force.
    seletor->DateEdit1()->setDate(QDate(2000, 6, 30));
    clica(seletor->CheckBox(1));
    clica(seletor->CheckBox(4));
    // Only the report with data is previewed; the one without data is named in the message first.
    const QStringList paginas = visualizar(seletor);
    EXPECT_EQ(textos(mensagens), QStringList{QStringLiteral("O(s) relatório(s) abaixo não apresentam dados para o período "
                                                            "selecionado:\rPessoas Físicas\r")});
    // One page means the preview held the real-estate report alone.
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("Relatório de Imóveis")));
    // Once the natural-person box has been unticked for lack of data, no person report is ticked
    // and the options hide.
    EXPECT_FALSE(seletor->grpOpcoes()->isVisible());
}

TEST_F(ImpressaoPessoasUiTeste, ThePersonOptionsReachTheReports)
{
    // An inactive natural person is made by setting LG_INAT on its details row.
    const int inativa = inclui(QStringLiteral("F"), QStringLiteral("BEATRIZ INATIVA"), QStringLiteral("12345678909"));
    executarSql(dados.db(), QStringLiteral("UPDATE DADOSPESSOAS SET LG_INAT = 'T' WHERE ID_PSOA = %1").arg(inativa));
    DesvioMensagens mensagens([](const auto &) { return mrOk; });
    TfrmExibeQuadro host(contexto, 25);
    auto *seletor = abreSeletor(host);
    ASSERT_TRUE(seletor);

    clica(seletor->CheckBox(1));
    // value(0) gives an empty string when no preview opened, so the checks below fail instead of
    // crashing.
    QString pagina = visualizar(seletor).value(0);
    // Without options the report leaves out inactive persons, the situation line and e-mail
    // addresses.
    EXPECT_TRUE(pagina.contains(QStringLiteral("PAULO HENRIQUE SOUZA MARTINS")));
    EXPECT_FALSE(pagina.contains(QStringLiteral("BEATRIZ INATIVA")));
    EXPECT_FALSE(pagina.contains(QStringLiteral("Situação :")));
    EXPECT_FALSE(pagina.contains(QStringLiteral("diretoria.medica@saudeexemplo.com.br")));

    // The first report is unticked and both options are ticked before the other person report is
    // ticked.
    clica(seletor->CheckBox(1));
    clica(seletor->CheckBox5());
    clica(seletor->CheckBox6());
    clica(seletor->CheckBox(2)); // ticking the other person report clears the options
    EXPECT_FALSE(seletor->CheckBox5()->isChecked());
    // With both person reports ticked, the options are ticked again and then all four reports are
    // ticked.
    clica(seletor->CheckBox5());
    clica(seletor->CheckBox6());
    clica(seletor->CheckBox(3));
    clica(seletor->CheckBox(4));
    const QStringList paginas = visualizar(seletor);
    // No asset nor property: named; both person reports previewed, in order.
    EXPECT_EQ(textos(mensagens), QStringList{QStringLiteral("O(s) relatório(s) abaixo não apresentam dados para o período "
                                                            "selecionado:\rAtivos\rImóveis\r")});
    // Two pages, natural persons first and legal persons second, in the order of the boxes.
    ASSERT_EQ(paginas.size(), 2);
    pagina = paginas.at(0);
    EXPECT_TRUE(pagina.contains(QStringLiteral("Relatório de Pessoas Físicas")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("BEATRIZ INATIVA")));
    // With the options on, the inactive person appears marked as inactive and e-mails are printed.
    EXPECT_TRUE(pagina.contains(QStringLiteral("Inativo")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("diretoria.medica@saudeexemplo.com.br")));
    EXPECT_TRUE(paginas.at(1).contains(QStringLiteral("Relatório de Pessoas Jurídicas")));
    EXPECT_TRUE(paginas.at(1).contains(QStringLiteral("61.273.458/0001-09")));
}

