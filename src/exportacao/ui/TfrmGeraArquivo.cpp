/*
 * A modal dialog that lets the user pick where the submission files go (a listed volume or a
 * folder) and then writes them there. A two-page stack holds the choice page and a progress page.
 * GravaDados runs the validation window first, then GeracaoSubmissao, feeding its progress into
 * the bar. It then records the generation for the start page and reports the file written. While
 * m_gerando is set, the confirm and cancel buttons are disabled and both reject and closeEvent
 * refuse to close the window.
 */
#include "TfrmGeraArquivo.h"

#include "app/SituacaoOperadora.h"
#include "app/banco/ErroBanco.h"
#include "app/ui/MensagemDlg.h"
#include "exportacao/ArquivoSubmissao.h"
#include "exportacao/GeracaoSubmissao.h"
#include "exportacao/VolumesSubmissao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStorageInfo>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtDebug>

namespace kelpa {

namespace {

// What an entry of the choice list stands for.
constexpr int PapelRaiz = Qt::UserRole;          // volume root, or the folder itself
// Read back in diretorioEscolhido for volume entries and passed to
// VolumesSubmissao::diretorioDestino.
constexpr int PapelRemovivel = Qt::UserRole + 1; // bool
// Folder entries skip the volume check and are used exactly as stored under PapelRaiz.
constexpr int PapelPasta = Qt::UserRole + 2;     // true for a folder the user picked

} // namespace

TfrmGeraArquivo::TfrmGeraArquivo(const QSqlDatabase &db, const QString &codOper, const QString &diretorioBase,
                                 QWidget *parent)
    : TfrmModDlgConfirmaCancela(parent)
    , m_db(db)
    , m_codOper(codOper)
    , m_diretorioBase(diretorioBase)
{
    setObjectName(QStringLiteral("frmGeraArquivo"));
    setWindowTitle(QStringLiteral("Gerar Disquete"));
    setMostraMensagem(false);
    // Kept as a callable so that GravaDados runs the validation with the dialog as the parent of
    // its windows, using the database and operator given here.
    m_validacao = [this](QWidget *pai) { return validarParaEnvio(m_db, m_codOper, pai); };

    m_paginas = new QStackedWidget(areaConteudo());
    m_paginas->setObjectName(QStringLiteral("pgcPaginas"));

    auto *selecao = new QWidget;
    selecao->setObjectName(QStringLiteral("Selecao"));
    auto *texto = new QLabel(QStringLiteral("Escolha o local para onde você deseja\nexportar os dados."), selecao);
    QFont negrito = texto->font();
    negrito.setBold(true);
    texto->setFont(negrito);
    auto *lblDrive = new QLabel(QStringLiteral("&Drive:"), selecao);
    m_cmbDrive = new QComboBox(selecao);
    m_cmbDrive->setObjectName(QStringLiteral("cmbDrive"));
    m_cmbDrive->setToolTip(QStringLiteral("Drive destino para a geração de disco\nmensal. Administradores PGBL."));
    m_cmbDrive->setMinimumWidth(300);
    lblDrive->setBuddy(m_cmbDrive);
    m_btnPasta = new QToolButton(selecao);
    m_btnPasta->setObjectName(QStringLiteral("btnPasta"));
    m_btnPasta->setText(QStringLiteral("&Pasta..."));
    m_btnPasta->setToolTip(QStringLiteral("Escolher outra pasta como destino"));
    auto *grade = new QGridLayout(selecao);
    grade->setContentsMargins(16, 16, 16, 16);
    grade->addWidget(texto, 0, 0, 1, 3);
    grade->addWidget(lblDrive, 1, 0);
    grade->addWidget(m_cmbDrive, 1, 1);
    grade->addWidget(m_btnPasta, 1, 2);
    grade->setColumnStretch(1, 1);
    grade->setRowStretch(2, 1);

    auto *copia = new QWidget;
    copia->setObjectName(QStringLiteral("CopiaBanco"));
    auto *exportando = new QLabel(QStringLiteral("Exportando Dados"), copia);
    exportando->setFont(negrito);
    m_aniCriando = new QProgressBar(copia);
    m_aniCriando->setObjectName(QStringLiteral("AniCriando"));
    // The pages are added in this order, so index 0 is the choice page and index 1 is the progress
    // page; GravaDados switches between them by these numbers.
    m_aniCriando->setRange(0, 0); // moves on its own while the files are written
    m_aniCriando->setTextVisible(false);
    m_pgbCopiaBanco = new QProgressBar(copia);
    m_pgbCopiaBanco->setObjectName(QStringLiteral("pgbCopiaBanco"));
    // Matches the percentages that GeracaoSubmissao reports through setAoProgredir.
    m_pgbCopiaBanco->setRange(0, 100);
    auto *coluna = new QVBoxLayout(copia);
    coluna->setContentsMargins(16, 16, 16, 16);
    coluna->addWidget(exportando);
    coluna->addWidget(m_aniCriando);
    coluna->addWidget(m_pgbCopiaBanco);
    coluna->addStretch(1);

    m_paginas->addWidget(selecao);
    m_paginas->addWidget(copia);
    auto *layout = new QVBoxLayout(areaConteudo());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_paginas);

    connect(m_btnPasta, &QToolButton::clicked, this, &TfrmGeraArquivo::btnPastaClick);
    // Fills the list and proposes a destination before the window is first shown.
    atualizarVolumes();
    resize(460, 170);
}

// Rebuilds the choice list from the volumes found now. Clearing it also drops any folder entries
// added earlier by escolherPasta.
void TfrmGeraArquivo::atualizarVolumes()
{
    m_cmbDrive->clear();
    const QList<VolumeSubmissao> volumes = VolumesSubmissao::listar();
    for (const VolumeSubmissao &v : volumes) {
        m_cmbDrive->addItem(v.descricao());
        const int i = m_cmbDrive->count() - 1;
        m_cmbDrive->setItemData(i, v.raiz, PapelRaiz);
        m_cmbDrive->setItemData(i, v.removivel, PapelRemovivel);
        m_cmbDrive->setItemData(i, false, PapelPasta);
    }
    // A connected removable medium is where the file is meant to go; without one, the
    // user's documents, where the file is easy to find again (never the system's root).
    const int proposto = VolumesSubmissao::indiceProposto(volumes);
    // If no volume is proposed and no documents folder is known, the first entry is selected, or
    // none at all (-1) when nothing was listed.
    if (proposto >= 0)
        m_cmbDrive->setCurrentIndex(proposto);
    else if (const QString documentos = VolumesSubmissao::pastaDocumentos(); !documentos.isEmpty())
        escolherPasta(documentos);
    else
        m_cmbDrive->setCurrentIndex(m_cmbDrive->count() > 0 ? 0 : -1);
}

// Selects a folder as the destination, reusing its entry if it is already listed and adding one
// otherwise.
void TfrmGeraArquivo::escolherPasta(const QString &diretorio)
{
    // An empty path is what getExistingDirectory returns when the user cancels, so the current
    // choice is kept.
    if (diretorio.isEmpty())
        return;
    // Made absolute, with forward slashes and a trailing slash, so that the same folder picked
    // twice compares equal. For example, "C:\dados" and "C:/dados/" both become "C:/dados/".
    QString pasta = QDir::fromNativeSeparators(QDir(diretorio).absolutePath());
    if (!pasta.endsWith(u'/'))
        pasta += u'/';
    // Only folder entries are compared, so a volume root with the same path does not count as a
    // match. If several entries match, the last one wins.
    int i = -1;
    for (int j = 0; j < m_cmbDrive->count(); ++j)
        if (m_cmbDrive->itemData(j, PapelPasta).toBool() && m_cmbDrive->itemData(j, PapelRaiz).toString() == pasta)
            i = j;
    if (i < 0) {
        m_cmbDrive->addItem(QDir::toNativeSeparators(pasta) + QStringLiteral(" - pasta"));
        i = m_cmbDrive->count() - 1;
        m_cmbDrive->setItemData(i, pasta, PapelRaiz);
        m_cmbDrive->setItemData(i, false, PapelRemovivel);
        m_cmbDrive->setItemData(i, true, PapelPasta);
    }
    m_cmbDrive->setCurrentIndex(i);
}

void TfrmGeraArquivo::btnPastaClick()
{
    // The folder dialog opens at the current entry's root, or at the home folder when nothing is
    // selected.
    const QString inicial = m_cmbDrive->currentIndex() >= 0 ? m_cmbDrive->currentData(PapelRaiz).toString() : QDir::homePath();
    escolherPasta(QFileDialog::getExistingDirectory(this, QStringLiteral("Escolha a pasta de destino"), inicial));
}

// Returns the folder to write into. volumeIndisponivel is set, with an empty result, when a volume
// entry no longer points at a mounted, ready volume.
QString TfrmGeraArquivo::diretorioEscolhido(bool *volumeIndisponivel) const
{
    *volumeIndisponivel = false;
    const int i = m_cmbDrive->currentIndex();
    const QString raiz = m_cmbDrive->itemData(i, PapelRaiz).toString();
    if (m_cmbDrive->itemData(i, PapelPasta).toBool())
        return raiz;
    // The medium may have been taken out since the list was filled.
    const QStorageInfo volume(raiz);
    // Comparing the volume's root with the stored root catches a medium that was taken out. Its
    // path may then resolve to the volume that holds the mount point, which is valid and ready but
    // is not the root that was listed.
    if (!volume.isValid() || !volume.isReady() || QDir::cleanPath(volume.rootPath()) != QDir::cleanPath(raiz)) {
        *volumeIndisponivel = true;
        return {};
    }
    VolumeSubmissao v;
    v.raiz = raiz;
    v.removivel = m_cmbDrive->itemData(i, PapelRemovivel).toBool();
    // The final folder under the volume depends on whether it is removable and on the base folder;
    // VolumesSubmissao decides that.
    return VolumesSubmissao::diretorioDestino(v, m_diretorioBase);
}

// Only checks that some entry is selected; the destination itself is checked again when the files
// are written.
bool TfrmGeraArquivo::CriticaDados()
{
    if (m_cmbDrive->currentIndex() >= 0)
        return true;
    MensagemDlg(QStringLiteral("Escolha o local para onde você deseja exportar os dados."), TipoMensagem::Cuidado,
                BotaoMensagem::Ok, {}, {}, this);
    return false;
}

void TfrmGeraArquivo::GravaDados()
{
    // Cleared first, so that any run that stops early leaves no file name behind.
    m_arquivoDiz.clear();
    if (!m_validacao(this)) {
        setResultadoModal(QDialog::Rejected);
        return;
    }
    bool indisponivel = false;
    const QString destino = diretorioEscolhido(&indisponivel);
    // Covers a medium removed between listing and confirming; the dialog closes as rejected
    // without writing anything.
    if (indisponivel) {
        MensagemDlg(QStringLiteral("Erro na Exportação dos Dados"), TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
        setResultadoModal(QDialog::Rejected);
        return;
    }

    GeracaoSubmissao geracao(m_db, m_codOper);
    // Validated just above, with its window.
    geracao.setValidacao([] { return true; });
    geracao.setExptdefsPath(m_exptdefsPath);
    geracao.setAoProgredir([this](int percentual) { m_pgbCopiaBanco->setValue(percentual); });
    // Called during generation so the progress bar repaints. Clicks and keys are excluded, so the
    // user cannot act on the window while files are being written.
    geracao.setProcessarEventos([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });

    // Set before the page switch so that reject and closeEvent refuse to close the window from
    // here until retornar.
    m_gerando = true;
    m_pgbCopiaBanco->setValue(0);
    m_paginas->setCurrentIndex(1);
    btnConfirmar()->setEnabled(false);
    btnDesfaz()->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Undoes every step above it. It must run on every path out of the generation, including both
    // catch blocks, or the cursor would stay busy and the buttons disabled.
    const auto retornar = [this] {
        QApplication::restoreOverrideCursor();
        m_paginas->setCurrentIndex(0);
        btnConfirmar()->setEnabled(true);
        btnDesfaz()->setEnabled(true);
        m_gerando = false;
    };
    try {
        geracao.Gerar(destino);
    } catch (const Erro &e) {
        retornar();
        // The error keeps its kind and detail, but its message is wrapped in the submission
        // failure text.
        e.lancarComo(ArquivoSubmissao::mensagemFalha(e.mensagem()), e.detalhe());
    } catch (const std::exception &e) {
        retornar();
        // Any other standard exception becomes an ErroBanco carrying the failure text built from
        // what().
        throw ErroBanco(ArquivoSubmissao::mensagemFalha(QString::fromUtf8(e.what())));
    }
    m_arquivoDiz = geracao.arquivoDiz();
    // The override cursor is still in place here; it is only switched to an arrow while the
    // message is shown, and retornar removes it.
    QApplication::changeOverrideCursor(Qt::ArrowCursor);
    try {
        // Recorded with today's date and the written file's name. A failure here does not undo the
        // generation.
        SituacaoOperadora(m_db, m_codOper).registrarGeracao(QDate::currentDate(), m_arquivoDiz);
    } catch (const Erro &e) {
        // Only the start page misses it; the file is written. The cause goes to the log.
        qWarning().noquote() << "Geração não registrada na página inicial:" << e.textoCompleto();
    }
    // Told over the finished progress page, naming what was written and where; the
    // choice page comes back afterwards.
    const QFileInfo diz(m_arquivoDiz);
    // The message uses "\r" to break lines; the file name and folder come from the path that the
    // generation returned.
    MensagemDlg(QStringLiteral("Geração do arquivo concluída com sucesso!\rArquivo: %1\rPasta: %2")
                    .arg(diz.fileName(), QDir::toNativeSeparators(diz.absolutePath())),
                TipoMensagem::Informacao, BotaoMensagem::Ok, {}, {}, this);
    retornar();
}

// Escape or cancel is ignored while files are being written.
void TfrmGeraArquivo::reject()
{
    // Closing in the middle would leave the files half written.
    if (!m_gerando)
        TfrmModDlgConfirmaCancela::reject();
}

// The window's close button is likewise ignored during generation; at other times the base class
// handles it.
void TfrmGeraArquivo::closeEvent(QCloseEvent *evento)
{
    if (m_gerando) {
        evento->ignore();
        return;
    }
    TfrmModDlgConfirmaCancela::closeEvent(evento);
}

} // namespace kelpa
