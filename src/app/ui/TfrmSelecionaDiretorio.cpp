/*
 * Lets the user point the program either at a directory that holds a database or at a PostgreSQL
 * server address, and writes that choice to the settings file at m_caminhoIni. The constructor
 * builds one group box with two radio buttons, and each button enables its own field. showEvent
 * rereads the settings and preselects the option that matches them. GravaDados then validates and
 * stores only the chosen option. A failed validation shows a warning and calls
 * setResultadoModal(Rejected), while a failed write to the settings file throws
 * std::runtime_error.
 */
#include "TfrmSelecionaDiretorio.h"

#include "MensagemDlg.h"

#include "app/Configuracao.h"
#include "app/EstadoTrabalho.h"
#include "app/Inicializacao.h"
#include "app/banco/ConexaoBanco.h"
#include "plataforma/Erro.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelpa {

TfrmSelecionaDiretorio::TfrmSelecionaDiretorio(EstadoTrabalho &estado, QString caminhoIni, QWidget *parent)
    : TfrmModDlgConfirmaCancela(parent)
    , m_estado(estado)
    , m_caminhoIni(std::move(caminhoIni))
{
    setObjectName(QStringLiteral("frmSelecionaDiretorio"));
    setWindowTitle(QStringLiteral("Seleção de Diretório"));

    // Both radio buttons have this box as their parent, so Qt makes them mutually exclusive:
    // checking one unchecks the other.
    auto *grupo = new QGroupBox(areaConteudo());
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    m_opcaoDiretorio = new QRadioButton(QStringLiteral("Diretório"), grupo);
    m_opcaoDiretorio->setObjectName(QStringLiteral("rbDiretorio"));
    QFont negrito = m_opcaoDiretorio->font();
    negrito.setBold(true);
    m_opcaoDiretorio->setFont(negrito);
    m_diretorio = new QLineEdit(grupo);
    m_diretorio->setObjectName(QStringLiteral("DirectoryEdit"));
    m_diretorio->setMinimumWidth(340);
    m_navegar = new QToolButton(grupo);
    m_navegar->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_navegar->setToolTip(QStringLiteral("Selecione Local da Base de Dados"));
    connect(m_navegar, &QToolButton::clicked, this, &TfrmSelecionaDiretorio::escolherPeloNavegador);

    m_opcaoServidor = new QRadioButton(QStringLiteral("Servidor PostgreSQL"), grupo);
    m_opcaoServidor->setObjectName(QStringLiteral("rbServidor"));
    m_opcaoServidor->setFont(negrito);
    m_servidor = new QLineEdit(grupo);
    m_servidor->setObjectName(QStringLiteral("ServidorEdit"));
    m_servidor->setPlaceholderText(QStringLiteral("postgresql://usuario@servidor:5432/base"));
    m_servidor->setToolTip(QStringLiteral("Endereço da base no servidor do escritório. A senha não vai no endereço: "
                                          "o programa a pede ao conectar, se o servidor a exigir."));
    // One connection is enough, because every switch between the two exclusive buttons toggles
    // this one, so mostrarEscolha runs on each change.
    connect(m_opcaoDiretorio, &QRadioButton::toggled, this, &TfrmSelecionaDiretorio::mostrarEscolha);

    auto *linha = new QHBoxLayout;
    linha->addWidget(m_diretorio, 1);
    linha->addWidget(m_navegar);
    auto *interno = new QVBoxLayout(grupo);
    interno->addWidget(m_opcaoDiretorio);
    interno->addLayout(linha);
    interno->addSpacing(6);
    interno->addWidget(m_opcaoServidor);
    interno->addWidget(m_servidor);
    auto *layout = new QVBoxLayout(areaConteudo());
    layout->addWidget(grupo);
    m_opcaoDiretorio->setChecked(true);
    // Sets the enabled states directly, so they are right whether or not the setChecked call above
    // emitted toggled.
    mostrarEscolha();
    resize(406, 190);
}

void TfrmSelecionaDiretorio::mostrarEscolha()
{
    const bool diretorio = m_opcaoDiretorio->isChecked();
    m_diretorio->setEnabled(diretorio);
    m_navegar->setEnabled(diretorio);
    m_servidor->setEnabled(!diretorio);
}

void TfrmSelecionaDiretorio::showEvent(QShowEvent *evento)
{
    TfrmModDlgConfirmaCancela::showEvent(evento);
    // Settings are reread on every show, so reopening the dialog reflects the current file. The
    // edit box gets the normalized form, while m_diretorioNavegacao keeps the raw stored value as
    // the browser's starting point.
    m_estado.configuracao().LeConfiguracao(m_caminhoIni);
    const QString base = m_estado.configuracao().valor(QStringLiteral("DiretorioBase"));
    m_diretorioNavegacao = base;
    m_diretorio->setText(Configuracao::NormalizaDiretorio(base));
    // A non-empty server address wins: the server option is checked and focused. Otherwise the
    // directory option is.
    const QString servidor = m_estado.configuracao().baseDados();
    m_servidor->setText(servidor);
    (servidor.isEmpty() ? m_opcaoDiretorio : m_opcaoServidor)->setChecked(true);
    (servidor.isEmpty() ? m_diretorio : m_servidor)->setFocus();
}

void TfrmSelecionaDiretorio::escolherPeloNavegador()
{
    const QString escolhido = QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione Local da Base de Dados"),
                                                                m_diretorioNavegacao);
    // An empty result means the browser was cancelled, so both the field and the starting point
    // stay as they were.
    if (escolhido.isEmpty())
        return;
    m_diretorioNavegacao = escolhido;
    m_diretorio->setText(escolhido);
}

void TfrmSelecionaDiretorio::GravaDados()
{
    // Only the checked option is validated and stored; the other field's text is ignored.
    if (m_opcaoServidor->isChecked()) {
        gravarServidor();
        return;
    }
    const QString diretorio = Configuracao::NormalizaDiretorio(m_diretorio->text());
    // A directory without a database is refused with a warning and a Rejected result, before the
    // settings file is touched.
    if (!Inicializacao::diretorioTemBase(diretorio)) {
        MensagemDlg(QStringLiteral("Diretório especificado não possui uma base"), TipoMensagem::Cuidado, BotaoMensagem::Ok,
                    {}, {}, this);
        setResultadoModal(QDialog::Rejected);
        return;
    }
    // A failed write is thrown as std::runtime_error naming the settings file, unlike the
    // validation failures above, which only reject.
    if (!Configuracao::gravar(m_caminhoIni, QStringLiteral("DiretorioBase"), diretorio))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(m_caminhoIni).toStdString());
    // Back from a server to a file: the directory rules again.
    if (!m_estado.configuracao().baseDados().isEmpty() && !Configuracao::gravar(m_caminhoIni, QStringLiteral("BaseDados"), QString()))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(m_caminhoIni).toStdString());
}

void TfrmSelecionaDiretorio::gravarServidor()
{
    // Surrounding spaces are dropped before the address is checked and stored.
    const QString endereco = m_servidor->text().trimmed();
    // verificarEnderecoServidor reports a bad address by throwing ErroEntrada. Its message is
    // shown and the result set to Rejected, leaving the settings file unchanged.
    try {
        ConexaoBanco::verificarEnderecoServidor(endereco);
    } catch (const ErroEntrada &e) {
        MensagemDlg(e.mensagem(), TipoMensagem::Cuidado, BotaoMensagem::Ok, {}, {}, this);
        setResultadoModal(QDialog::Rejected);
        return;
    }
    // Only BaseDados is written here; DiretorioBase keeps whatever it held.
    if (!Configuracao::gravar(m_caminhoIni, QStringLiteral("BaseDados"), endereco))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(m_caminhoIni).toStdString());
}

} // namespace kelpa
