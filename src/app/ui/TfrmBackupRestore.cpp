/*
 * Dialog that writes a backup of the database (Gerar) or restores one (Recuperar), chosen once by
 * Modo. The first page of a stacked widget takes a directory or a file: typed, picked through
 * m_escolher, or dropped from the file manager. The second page shows a busy bar while
 * CopiaSeguranca works. GravaDados sends the work to gerar or recuperar. A successful restore
 * closes the data connection and sets m_conexaoFechada, leaving the reopening to the caller. The
 * clock and the file picker are held as functions, and the code calls only those.
 */
#include "TfrmBackupRestore.h"

#include "MensagemDlg.h"

#include "app/Configuracao.h"
#include "app/CopiaSeguranca.h"
#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "plataforma/Erro.h"
#include "plataforma/CaminhosPrograma.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelpa {

TfrmBackupRestore::TfrmBackupRestore(Modo modo, EstadoTrabalho &estado, DtConexao &dados, QString caminhoIni, QWidget *parent)
    : TfrmModDlgConfirmaCancela(parent)
    , m_modo(modo)
    , m_estado(estado)
    , m_dados(dados)
    , m_caminhoIni(std::move(caminhoIni))
    , m_relogio([] { return QDateTime::currentDateTime(); })
{
    const bool gerando = modo == Modo::Gerar;
    setObjectName(QStringLiteral("frmBackupRestore"));
    setWindowTitle(gerando ? QStringLiteral("Gerar Backup") : QStringLiteral("Recuperar Backup"));

    m_paginas = new QStackedWidget(areaConteudo());
    m_paginas->setObjectName(QStringLiteral("PgcBackupRecupera"));

    auto *selecao = new QWidget(m_paginas);
    selecao->setObjectName(QStringLiteral("TabSheet1"));
    m_label1 = new QLabel(gerando ? QStringLiteral("Selecione o caminho de destino do backup")
                                  : QStringLiteral("Selecione o caminho de origem do backup"),
                          selecao);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_diretorio = new QLineEdit(selecao);
    m_diretorio->setObjectName(QStringLiteral("DESelectDrive"));
    m_arquivo = new QLineEdit(selecao);
    m_arquivo->setObjectName(QStringLiteral("FilenameEdit1"));
    m_arquivo->setPlaceholderText(QStringLiteral("*.BKP"));
    // Each mode shows one of the two boxes. Both stay in the layout.
    m_diretorio->setVisible(gerando);
    m_arquivo->setVisible(!gerando);
    QLineEdit *caixa = gerando ? m_diretorio : m_arquivo;
    caixa->setMinimumWidth(320);
    // A file dropped from the file manager names the place.
    caixa->setAcceptDrops(true);
    // Drops on the box are handled in eventFilter below.
    caixa->installEventFilter(this);
    m_label1->setBuddy(caixa);
    m_procurar = new QToolButton(selecao);
    m_procurar->setObjectName(QStringLiteral("btnProcurar"));
    m_procurar->setIcon(style()->standardIcon(gerando ? QStyle::SP_DirOpenIcon : QStyle::SP_FileDialogStart));
    m_procurar->setToolTip(gerando ? QStringLiteral("Selecione Local da Base de Dados") : QStringLiteral("Selecione o arquivo de backup"));
    connect(m_procurar, &QToolButton::clicked, this, &TfrmBackupRestore::procurar);
    auto *linha = new QHBoxLayout;
    linha->addWidget(m_diretorio, 1);
    linha->addWidget(m_arquivo, 1);
    linha->addWidget(m_procurar);
    auto *l1 = new QVBoxLayout(selecao);
    l1->addWidget(m_label1);
    l1->addLayout(linha);
    l1->addStretch();

    auto *copia = new QWidget(m_paginas);
    copia->setObjectName(QStringLiteral("TabSheet2"));
    auto *label2 = new QLabel(QStringLiteral("Copiando os Dados"), copia);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setAlignment(Qt::AlignCenter);
    QFont fonte = label2->font();
    fonte.setPixelSize(13);
    fonte.setBold(true);
    label2->setFont(fonte);
    m_animacao = new QProgressBar(copia);
    m_animacao->setObjectName(QStringLiteral("AnBackup"));
    // A range of 0..1 at value 0 shows an idle empty bar. mostrarCopia switches it to 0..0, which
    // makes it busy.
    m_animacao->setRange(0, 1);
    m_animacao->setValue(0);
    m_animacao->setTextVisible(false);
    auto *l2 = new QVBoxLayout(copia);
    l2->addStretch();
    l2->addWidget(label2);
    l2->addWidget(m_animacao);
    l2->addStretch();

    m_paginas->addWidget(selecao);
    m_paginas->addWidget(copia);
    auto *layout = new QVBoxLayout(areaConteudo());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_paginas);

    // On cancel both pickers return an empty string, and procurar then leaves the box as it was.
    m_escolher = [this, gerando](const QString &atual) {
        if (gerando)
            return QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione Local da Base de Dados"), atual);
        return QFileDialog::getOpenFileName(this, QStringLiteral("Selecione o arquivo de backup"), atual,
                                            QStringLiteral("*.BKP (*.BKP *.bkp)"));
    };
    resize(420, 190);
}

void TfrmBackupRestore::showEvent(QShowEvent *evento)
{
    TfrmModDlgConfirmaCancela::showEvent(evento);
    // The INI file is read on each show, so a DiretorioBase changed since construction is used.
    // The directory box is filled in both modes, since in Recuperar it is hidden but gives
    // procurar its starting folder.
    m_estado.configuracao().LeConfiguracao(m_caminhoIni);
    const QString base = m_estado.configuracao().valor(QStringLiteral("DiretorioBase"));
    m_diretorio->setText(base.isEmpty() ? QString() : QDir::toNativeSeparators(Configuracao::NormalizaDiretorio(base)));
    (m_modo == Modo::Gerar ? m_diretorio : m_arquivo)->setFocus();
}

bool TfrmBackupRestore::eventFilter(QObject *objeto, QEvent *evento)
{
    if ((objeto == m_diretorio || objeto == m_arquivo)
        && (evento->type() == QEvent::DragEnter || evento->type() == QEvent::Drop)) {
        auto *arraste = static_cast<QDropEvent *>(evento);
        const QList<QUrl> urls = arraste->mimeData()->urls();
        // Anything but a local file is passed on to the box unhandled.
        if (urls.isEmpty() || !urls.first().isLocalFile())
            return false;
        // Accepting on DragEnter is what lets the Drop arrive.
        arraste->acceptProposedAction();
        if (evento->type() == QEvent::Drop) {
            QString caminho = urls.first().toLocalFile();
            // A file dropped on the directory box stands for its directory.
            if (objeto == m_diretorio && !QFileInfo(caminho).isDir())
                caminho = QFileInfo(caminho).absolutePath();
            static_cast<QLineEdit *>(objeto)->setText(caminho);
        }
        return true;
    }
    return TfrmModDlgConfirmaCancela::eventFilter(objeto, evento);
}

void TfrmBackupRestore::procurar()
{
    QLineEdit *caixa = m_modo == Modo::Gerar ? m_diretorio : m_arquivo;
    // An empty box starts the picker in the base directory shown in the directory box.
    const QString atual = caixa->text().isEmpty() ? m_diretorio->text() : caixa->text();
    const QString escolhido = m_escolher ? m_escolher(atual) : QString();
    if (!escolhido.isEmpty())
        caixa->setText(QDir::toNativeSeparators(escolhido));
}

void TfrmBackupRestore::mostrarCopia(bool copiando)
{
    m_paginas->setCurrentIndex(copiando ? 1 : 0);
    // No measure of the work: the bar moves while it runs.
    m_animacao->setRange(0, copiando ? 0 : 1);
    btnConfirmar()->setEnabled(!copiando);
    btnDesfaz()->setEnabled(!copiando);
    // Lets the page switch and the disabled buttons paint before the blocking copy, without taking
    // clicks or keys meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmBackupRestore::GravaDados()
{
    if (m_modo == Modo::Gerar)
        gerar();
    else
        recuperar();
}

void TfrmBackupRestore::gerar()
{
    if (!Confirma(QStringLiteral("Deseja prosseguir com o Backup dos dados?"), this))
        return;
    // What the box shows is where the copy goes, typed or picked.
    const QString destino = QDir::fromNativeSeparators(m_diretorio->text().trimmed());
    mostrarCopia(true);
    try {
        // The name of the written file is kept for the message below.
        m_arquivoGerado = CopiaSeguranca::gerar(m_dados.db(), destino, m_relogio());
    } catch (const Erro &e) {
        mostrarCopia(false);
        MensagemDlg(e.textoCompleto(), TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
        // The dialog stays open, so the user can change the destination and try again.
        permanecerAberto();
        return;
    }
    mostrarCopia(false);
    MensagemDlg(QStringLiteral("Backup concluído!\rArquivo gravado: %1").arg(QDir::toNativeSeparators(m_arquivoGerado)),
                TipoMensagem::Informacao, BotaoMensagem::Ok, {}, {}, this);
}

void TfrmBackupRestore::recuperar()
{
    const QString arquivo = QDir::fromNativeSeparators(m_arquivo->text().trimmed());
    // The user must know that what the database holds now goes away.
    QString pergunta = QStringLiteral("Deseja prosseguir com a Restauração dos dados?\r"
                                      "Os dados atuais serão substituídos pelos do backup.");
    // The chosen file is named in the question when there is one.
    if (!arquivo.isEmpty())
        pergunta += QStringLiteral("\rArquivo: %1").arg(QDir::toNativeSeparators(arquivo));
    if (!Confirma(pergunta, this))
        return;
    // Checked only after the user confirms. An empty path or anything but a regular file is
    // refused as a caution.
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile()) {
        MensagemDlg(CopiaSeguranca::mensagemBackupInvalido(), TipoMensagem::Cuidado, BotaoMensagem::Ok, {}, {}, this);
        permanecerAberto();
        return;
    }
    // A server connection is restored through that connection. A file database is replaced on disk
    // below.
    if (m_dados.conectado() && !m_dados.bancoEmArquivo()) {
        recuperarNoServidor(arquivo);
        return;
    }
    const QString banco = m_dados.conectado() ? m_dados.arquivoBanco()
                                              : CaminhosPrograma::localizar(m_estado.diretorioBase(), CaminhosPrograma::nomeBanco());
    mostrarCopia(true);
    // The connection is closed before the file it uses is overwritten.
    m_dados.desconectar();
    // Set before the copy, so even after a failure the caller knows to open the connection again.
    m_conexaoFechada = true;
    try {
        CopiaSeguranca::restaurar(arquivo, banco);
    } catch (const Erro &e) {
        avisarFalhaRestauracao(e);
        return; // the database there was stays, and is opened again by the caller
    }
    avisarRestauracaoConcluida(arquivo);
}

void TfrmBackupRestore::recuperarNoServidor(const QString &arquivo)
{
    // The server's data are replaced through the open connection in one transaction:
    // a backup refused or a copy stopped leaves them as they were, and the connection
    // stays as it is.
    mostrarCopia(true);
    try {
        CopiaSeguranca::restaurarNaBase(arquivo, m_dados.db());
    } catch (const Erro &e) {
        avisarFalhaRestauracao(e);
        return;
    }
    // Opened again by the caller, as at start: the header and the sending gate follow
    // what the server holds now.
    m_dados.desconectar();
    m_conexaoFechada = true;
    avisarRestauracaoConcluida(arquivo);
}

void TfrmBackupRestore::avisarFalhaRestauracao(const Erro &erro)
{
    mostrarCopia(false);
    // A file that is no backup is the user's to change: told as a caution, without the
    // technical detail.
    const bool recusado = CopiaSeguranca::backupRecusado(erro);
    // A refused backup shows only its own message as a caution. Any other error shows the full
    // text in the error box.
    MensagemDlg(recusado ? erro.mensagem() : erro.textoCompleto(), recusado ? TipoMensagem::Cuidado : TipoMensagem::Erro,
                BotaoMensagem::Ok, {}, {}, this);
}

void TfrmBackupRestore::avisarRestauracaoConcluida(const QString &arquivo)
{
    mostrarCopia(false);
    MensagemDlg(QStringLiteral("Restauração concluída!\rArquivo restaurado: %1").arg(QDir::toNativeSeparators(arquivo)),
                TipoMensagem::Informacao, BotaoMensagem::Ok, {}, {}, this);
}

} // namespace kelpa
