/*
 * Builds the first-start dialog: a title, a line saying whether a database directory is
 * configured, three choices, and Sair. The two create buttons call NovaBase::criarParaPrograma for
 * the proposed directory. Abrir hands over to the directory-selection dialog. The dialog is
 * accepted only once a database exists, and only after the shared state has re-read Kelpa.ini, so
 * the caller sees the new setting. On an error the choice stays open.
 */
#include "TfrmPrimeiroInicio.h"

#include "app/Configuracao.h"
#include "app/EstadoTrabalho.h"
#include "app/banco/ErroBanco.h"
#include "app/inicio/NovaBase.h"
#include "app/ui/MensagemDlg.h"
#include "app/ui/TfrmSelecionaDiretorio.h"

#include <QCommandLinkButton>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelpa {

namespace {

// A folder as the user knows it: "~/.local/share/kelpa/" rather than the full home path.
QString diretorioParaLeitura(const QString &diretorio)
{
    const QString casa = Configuracao::NormalizaDiretorio(QDir::homePath());
    // An empty home path, or the root, is left alone, since every absolute path starts with the
    // root.
    if (!casa.isEmpty() && casa != QStringLiteral("/") && diretorio.startsWith(casa))
        return QStringLiteral("~/") + diretorio.mid(casa.size());
    return diretorio;
}

} // namespace

TfrmPrimeiroInicio::TfrmPrimeiroInicio(EstadoTrabalho &estado, QString caminhoIni, QString diretorioNovo, QWidget *parent)
    : QDialog(parent)
    , m_estado(estado)
    , m_caminhoIni(std::move(caminhoIni))
    , m_diretorioNovo(Configuracao::NormalizaDiretorio(diretorioNovo))
{
    setObjectName(QStringLiteral("frmPrimeiroInicio"));
    setWindowTitle(QStringLiteral("KELPA - Base de Dados"));

    auto *titulo = new QLabel(QStringLiteral("Bem-vindo ao KELPA"), this);
    QFont grande = titulo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    titulo->setFont(grande);

    // An empty configured directory and a configured one with no database get different messages.
    const QString configurado = m_estado.diretorioBase();
    m_situacao = new QLabel(this);
    m_situacao->setObjectName(QStringLiteral("lblSituacao"));
    m_situacao->setWordWrap(true);
    m_situacao->setText(configurado.isEmpty()
                            ? QStringLiteral("Nenhum diretório de base de dados está configurado.\nComo deseja começar?")
                            : QStringLiteral("Não há base de dados em %1.\nComo deseja começar?")
                                  .arg(diretorioParaLeitura(configurado)));

    m_nova = new QCommandLinkButton(QStringLiteral("&Criar uma base de dados nova"),
                                    QStringLiteral("Vazia, em %1. Em seguida escolha a sua operadora.")
                                        .arg(diretorioParaLeitura(m_diretorioNovo)),
                                    this);
    m_nova->setObjectName(QStringLiteral("btnNova"));
    m_demonstracao = new QCommandLinkButton(
        QStringLiteral("Criar a base de &demonstração"),
        QStringLiteral("Uma operadora fictícia com cadastro e trimestres preenchidos, para conhecer o programa."), this);
    m_demonstracao->setObjectName(QStringLiteral("btnDemonstracao"));
    m_abrir = new QCommandLinkButton(QStringLiteral("&Abrir uma base existente..."),
                                     QStringLiteral("Indique o diretório onde está o arquivo Kelpa.db (pode ser um diretório da rede)."),
                                     this);
    m_abrir->setObjectName(QStringLiteral("btnAbrir"));
    m_sair = new QPushButton(QStringLiteral("&Sair"), this);
    m_sair->setObjectName(QStringLiteral("btnSair"));
    // Turning off auto-default keeps Enter from going to Sair. Enter goes to the create button set
    // as default below.
    m_sair->setAutoDefault(false);

    connect(m_nova, &QCommandLinkButton::clicked, this, [this] { criar(false); });
    connect(m_demonstracao, &QCommandLinkButton::clicked, this, [this] { criar(true); });
    connect(m_abrir, &QCommandLinkButton::clicked, this, &TfrmPrimeiroInicio::abrir);
    connect(m_sair, &QPushButton::clicked, this, &QDialog::reject);

    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(m_sair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(m_situacao);
    layout->addSpacing(6);
    layout->addWidget(m_nova);
    layout->addWidget(m_demonstracao);
    layout->addWidget(m_abrir);
    layout->addStretch(1);
    layout->addLayout(rodape);
    // The width is fixed and the height follows the contents.
    resize(520, sizeHint().height());
    m_nova->setDefault(true);
    m_nova->setFocus();
}

void TfrmPrimeiroInicio::criar(bool demonstracao)
{
    // The cursor is restored on both paths: before the error message, and before accepting.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        NovaBase::criarParaPrograma(m_caminhoIni, m_diretorioNovo,
                                    demonstracao ? NovaBase::Conteudo::Demonstracao : NovaBase::Conteudo::Vazia);
    } catch (const ErroBanco &e) {
        QGuiApplication::restoreOverrideCursor();
        // The choice stays open: the user may try another way, or leave.
        MensagemDlg(e.textoCompleto(), TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
        return;
    }
    QGuiApplication::restoreOverrideCursor();
    // Re-read before accepting, so the state points at the new database and operator.
    m_estado.configuracao().LeConfiguracao(m_caminhoIni);
    accept();
}

void TfrmPrimeiroInicio::abrir()
{
    // Starts as rejected and becomes accepted only if the selection dialog returns accepted.
    int resultado = QDialog::Rejected;
    {
        // The inner block destroys the selection dialog before Kelpa.ini is re-read.
        TfrmSelecionaDiretorio dialogo(m_estado, m_caminhoIni, this);
        resultado = dialogo.exec();
    }
    // Re-read on either outcome, so whatever the selection dialog wrote is picked up.
    m_estado.configuracao().LeConfiguracao(m_caminhoIni);
    // A folder without a database was told there; the user is back at the choice.
    if (resultado == QDialog::Accepted)
        accept();
}

} // namespace kelpa
