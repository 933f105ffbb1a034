/*
 * Shows a period's administrators as a grid of CPF, name and cargo. Below it sits a detail panel
 * filled from the current row, and above it the period's technical officer. leLinhas keeps the
 * loaded records in m_lista, so linhaAtualMudou, editaLinha, podeExcluir and excluiLinha reach the
 * full record by grid row index. periodoCarregado works out the period's conditions: whether the
 * technical officer question applies, whether one is chosen, and whether the organ row shows.
 * Those flags then shape the panel and the dialog that incluiLinha and editaLinha open.
 */
#include "TframeGrid_Administrador.h"

#include "TfrmCadastroAdministrador.h"

#include "app/ServicosOperadora.h"
#include "app/Utilitarios.h"
#include "app/ui/MensagemDlg.h"
#include "plataforma/FormatoBR.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kelpa {

namespace {
// Object names of the detail value labels, in the same order as the form rows and the values built
// in linhaAtualMudou; index 1 is the CPF, 4 the technical officer answer and 7 the organ.
const char *const kDetalhes[] = {"lblNome", "lblCPF", "lblMae", "lblCargo", "lblResponsavel", "lblInicio", "lblFim", "lblOrgao"};
} // namespace

// The Cargo column is declared not visible, so the grid shows only CPF and Nome while leLinhas
// still fills three cells per row.
TframeGrid_Administrador::TframeGrid_Administrador(ContextoQuadro &contexto, QWidget *parent)
    : TfraQuadroGradeCadastro(contexto, QStringLiteral("Quadro 3: Administradores"),
                              {{QStringLiteral("CPF"), 130}, {QStringLiteral("Nome"), 360}, {QStringLiteral("Cargo"), 200, false}},
                              Administradores::tabelas(),
                              {QStringLiteral("Inclui administrador"), QStringLiteral("Exclui administrador"),
                               QStringLiteral("Altera administrador")},
                              parent)
    , m_administradores(contexto.db(), contexto.codOper())
{
    setObjectName(QStringLiteral("frameGrid_Administrador"));

    auto *linhaResponsavel = new QHBoxLayout;
    m_lblResponsavel = new QLabel(QStringLiteral("Responsável Técnico:"), this);
    m_lblResponsavel->setObjectName(QStringLiteral("lblResponsavelTecnico"));
    m_nomeResponsavel = new QLabel(this);
    m_nomeResponsavel->setObjectName(QStringLiteral("lblNomeResponsavel"));
    // The bold font is derived from the name label's own font and then given to both labels of the
    // officer line.
    QFont negrito = m_nomeResponsavel->font();
    negrito.setBold(true);
    m_lblResponsavel->setFont(negrito);
    m_nomeResponsavel->setFont(negrito);
    linhaResponsavel->addWidget(m_lblResponsavel);
    linhaResponsavel->addWidget(m_nomeResponsavel, 1);
    areaAcima()->addLayout(linhaResponsavel);

    m_detalhe = new QFrame(this);
    m_detalhe->setObjectName(QStringLiteral("pnlDetalhe"));
    static_cast<QFrame *>(m_detalhe)->setFrameShape(QFrame::StyledPanel);
    auto *form = new QFormLayout(m_detalhe);
    form->setContentsMargins(8, 6, 8, 6);
    form->setVerticalSpacing(3);
    const QString rotulos[] = {QStringLiteral("Nome:"), QStringLiteral("CPF:"), QStringLiteral("Mãe:"), QStringLiteral("Cargo/Função:"),
                               QStringLiteral("Responsável Técnico ?"), QStringLiteral("Início de Mandato:"),
                               QStringLiteral("Fim de Mandato:"), QStringLiteral("Órgão:")};
    // Each pass adds one form row; only the CPF row (i == 1) wraps its value in a container with
    // the ESTRANGEIRO mark beside it, so m_estrangeiro is created exactly once.
    for (size_t i = 0; i < std::size(kDetalhes); ++i) {
        // The foreign mark goes beside the document.
        QWidget *campo = i == 1 ? new QWidget(m_detalhe) : nullptr;
        auto *valor = new QLabel(campo ? campo : m_detalhe);
        valor->setObjectName(QLatin1String(kDetalhes[i]));
        valor->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (!campo) {
            campo = valor;
        } else {
            auto *linha = new QHBoxLayout(campo);
            linha->setContentsMargins(0, 0, 0, 0);
            m_estrangeiro = new QLabel(QStringLiteral("ESTRANGEIRO"), campo);
            m_estrangeiro->setObjectName(QStringLiteral("lblEstrangeiro"));
            m_estrangeiro->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
            // The value takes the room, so a new text never waits for the layout to grow.
            valor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            linha->addWidget(valor, 1);
            linha->addWidget(m_estrangeiro);
        }
        auto *rotulo = new QLabel(rotulos[i], m_detalhe);
        form->addRow(rotulo, campo);
        // The title labels of rows 4 and 7 are kept so periodoCarregado can hide a row's title
        // together with its value.
        if (i == 4)
            m_linhaResponsavel = rotulo;
        if (i == 7)
            m_linhaOrgao = rotulo;
    }
    areaAbaixo()->addWidget(m_detalhe);
}

// findChild searches recursively, which is what lets it reach the CPF label nested inside its
// container widget.
QLabel *TframeGrid_Administrador::detalhe(const QString &nome) const
{
    return m_detalhe->findChild<QLabel *>(nome);
}

// The records are stored in the order of the returned rows, so a grid row number indexes m_lista;
// the grid column is cast straight to Administradores::Coluna, so column positions must match that
// enum.
QList<LinhaGrade> TframeGrid_Administrador::leLinhas(const QDate &periodo, int coluna, bool decrescente)
{
    m_lista = m_administradores.Lista(periodo, static_cast<Administradores::Coluna>(coluna), decrescente);
    QList<LinhaGrade> linhas;
    for (const Administrador &a : std::as_const(m_lista))
        linhas.append({{FormataDocumento(a.cpf), a.nome.toUpper(), a.cargo.toUpper()}, a.estadoTransmissao});
    return linhas;
}

void TframeGrid_Administrador::periodoCarregado(const QDate &periodo)
{
    m_desde2005 = Administradores::desdeDe2005(periodo);
    m_perguntaResponsavel =
        Administradores::perguntaResponsavel(periodo, ServicosOperadora(contexto().db(), contexto().codOper()).SubmodalidadeOperadora());
    // When the question does not apply, no officer is read, so m_responsavelEscolhido is false and
    // nothing locks the dialog's officer choice.
    const QString responsavel = m_perguntaResponsavel ? m_administradores.responsavelTecnico(periodo) : QString();
    m_responsavelEscolhido = !responsavel.isEmpty();
    m_nomeResponsavel->setText(m_responsavelEscolhido ? responsavel.toUpper() : QStringLiteral("[NÃO SELECIONADO]"));
    m_lblResponsavel->setVisible(m_perguntaResponsavel);
    m_nomeResponsavel->setVisible(m_perguntaResponsavel);
    m_linhaResponsavel->setVisible(m_perguntaResponsavel);
    detalhe(QStringLiteral("lblResponsavel"))->setVisible(m_perguntaResponsavel);
    m_linhaOrgao->setVisible(!m_desde2005);
    detalhe(QStringLiteral("lblOrgao"))->setVisible(!m_desde2005);
    // The panel is refreshed because the list and the visibility of the officer and organ rows may
    // have just changed.
    linhaAtualMudou(linhaAtual());
}

void TframeGrid_Administrador::linhaAtualMudou(int linha)
{
    // A row of -1 or past the list yields an empty record, which blanks the panel; only a negative
    // row leaves the officer answer blank instead of SIM or NÃO.
    const Administrador a = linha >= 0 && linha < m_lista.size() ? m_lista.at(linha) : Administrador{};
    const QString valores[] = {a.nome.toUpper(),
                               FormataDocumento(a.cpf),
                               a.mae.toUpper(),
                               a.cargo.toUpper(),
                               linha < 0 ? QString() : (a.responsavelTecnico ? QStringLiteral("SIM") : QStringLiteral("NÃO")),
                               FormatoBR::data(a.inicioMandato),
                               FormatoBR::data(a.fimMandato),
                               a.nomeOrgao};
    for (size_t i = 0; i < std::size(kDetalhes); ++i)
        detalhe(QLatin1String(kDetalhes[i]))->setText(valores[i]);
    m_estrangeiro->setVisible(a.estrangeiro);
}

// The officer choice is locked only when the period asks the question and `bloqueado` is set; the
// dialog runs modally and its result is not looked at here.
void TframeGrid_Administrador::abreDialogo(int idPsoa, int sequencia, bool bloqueado)
{
    TfrmCadastroAdministrador dialogo(contexto().db(), contexto().codOper(), periodoSelecionado(), this);
    dialogo.setChave(idPsoa, sequencia);
    dialogo.setPerguntaResponsavel(m_perguntaResponsavel);
    dialogo.setMostraOrgao(!m_desde2005);
    dialogo.setResponsavelBloqueado(m_perguntaResponsavel && bloqueado);
    dialogo.exec();
}

// For a new administrator the officer choice is locked whenever the period already has an officer.
void TframeGrid_Administrador::incluiLinha()
{
    // A period has one technical officer.
    abreDialogo(0, 0, m_responsavelEscolhido);
}

// Editing the current officer leaves the choice open so it can be unmarked; any other person is
// locked once an officer exists, e.g. officer chosen and editing someone else gives true && true.
void TframeGrid_Administrador::editaLinha(int linha)
{
    const Administrador &a = m_lista.at(linha);
    abreDialogo(a.idPsoa, a.sequencia, m_responsavelEscolhido && !a.responsavelTecnico);
}

bool TframeGrid_Administrador::podeExcluir(int linha)
{
    // Deletion is allowed only when PessoaSemVinculo reports no link for this person's id under
    // DIRETORRELACOES; otherwise the caution message is raised and false returned.
    if (contexto().dados.PessoaSemVinculo(QStringLiteral("DIRETORRELACOES"), m_lista.at(linha).idPsoa))
        return true;
    MensagemDlg(QStringLiteral("O registro não pode ser excluído, pois seus dados são usados em outros itens de informações do sistema."),
                TipoMensagem::Cuidado, BotaoMensagem::Ok, {}, {}, this);
    return false;
}

void TframeGrid_Administrador::excluiLinha(int linha)
{
    const Administrador &a = m_lista.at(linha);
    // A record is addressed by person id and sequence within the selected period.
    m_administradores.exclui(periodoSelecionado(), a.idPsoa, a.sequencia);
}

} // namespace kelpa
