/*
 * Copies the open database to another directory or database server, given as text in one box. The
 * constructor stacks two pages: a selection page and a progress page. `mostrarCopia` switches
 * between them and locks the buttons while a copy runs. Confirm reaches `CriticaDados`, which only
 * requires a non-empty destination, then `GravaDados`. That asks for confirmation and runs
 * `CopiaBaseDados::copiar` with a progress callback. If the target already holds a base, it asks
 * once more and retries with replacement allowed. Every refusal or failure calls
 * `permanecerAberto`, so the base dialog stays open with the destination still typed.
 */
#include "TfrmCopiaBase.h"

#include "MensagemDlg.h"

#include "app/CopiaBaseDados.h"
#include "app/DtConexao.h"
#include "app/banco/CopiaEntreBancos.h"
#include "app/banco/ErroBanco.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelpa {

TfrmCopiaBase::TfrmCopiaBase(DtConexao &dados, QWidget *parent)
    : TfrmModDlgConfirmaCancela(parent)
    , m_dados(dados)
{
    setObjectName(QStringLiteral("frmCopiaBase"));
    setWindowTitle(QStringLiteral("Copiar base de dados"));

    m_paginas = new QStackedWidget(areaConteudo());
    auto *selecao = new QWidget(m_paginas);
    auto *rotulo = new QLabel(QStringLiteral("&Destino: diretório ou servidor PostgreSQL"), selecao);
    m_destino = new QLineEdit(selecao);
    m_destino->setObjectName(QStringLiteral("edtDestino"));
    m_destino->setPlaceholderText(QStringLiteral("/caminho/do/diretório  ou  postgresql://usuário@servidor:porta/base"));
    m_destino->setMinimumWidth(420);
    rotulo->setBuddy(m_destino);
    m_procurar = new QToolButton(selecao);
    m_procurar->setObjectName(QStringLiteral("btnProcurar"));
    m_procurar->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_procurar->setToolTip(QStringLiteral("Selecione o diretório de destino"));
    connect(m_procurar, &QToolButton::clicked, this, &TfrmCopiaBase::procurar);
    auto *explicacao = new QLabel(QStringLiteral("Todas as tabelas são copiadas numa só transação e conferidas "
                                                 "(linhas e somas) antes de gravadas.\nNum diretório sem base, ela é criada."),
                                  selecao);
    explicacao->setWordWrap(true);
    auto *linha = new QHBoxLayout;
    linha->addWidget(m_destino, 1);
    linha->addWidget(m_procurar);
    auto *l1 = new QVBoxLayout(selecao);
    l1->addWidget(rotulo);
    l1->addLayout(linha);
    l1->addWidget(explicacao);
    l1->addStretch();

    auto *copia = new QWidget(m_paginas);
    auto *titulo = new QLabel(QStringLiteral("Copiando os Dados"), copia);
    titulo->setAlignment(Qt::AlignCenter);
    QFont fonte = titulo->font();
    fonte.setPixelSize(13);
    fonte.setBold(true);
    titulo->setFont(fonte);
    m_tabela = new QLabel(copia);
    m_tabela->setAlignment(Qt::AlignCenter);
    m_barra = new QProgressBar(copia);
    m_barra->setObjectName(QStringLiteral("barraCopia"));
    auto *l2 = new QVBoxLayout(copia);
    l2->addStretch();
    l2->addWidget(titulo);
    l2->addWidget(m_tabela);
    l2->addWidget(m_barra);
    l2->addStretch();

    // Added in this order so the selection page is index 0 and the progress page index 1, the two
    // indexes `mostrarCopia` switches between.
    m_paginas->addWidget(selecao);
    m_paginas->addWidget(copia);
    auto *layout = new QVBoxLayout(areaConteudo());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_paginas);

    // Default chooser is the directory dialog; `setEscolher` replaces it, and `procurar` also
    // copes with an empty function.
    m_escolher = [this](const QString &atual) {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione o diretório de destino"), atual);
    };
    resize(520, 200);
}

void TfrmCopiaBase::procurar()
{
    // The current text is the dialog's starting point. A cancelled dialog or an empty chooser
    // gives an empty string, which leaves the box as it was.
    const QString escolhido = m_escolher ? m_escolher(m_destino->text()) : QString();
    if (!escolhido.isEmpty())
        m_destino->setText(QDir::toNativeSeparators(escolhido));
}

void TfrmCopiaBase::mostrarCopia(bool copiando)
{
    m_paginas->setCurrentIndex(copiando ? 1 : 0);
    // A 0..0 range turns the bar into a busy indicator until the first progress call sets a real
    // range; 0..1 with value 0 shows an empty bar on return.
    m_barra->setRange(0, copiando ? 0 : 1);
    m_barra->setValue(0);
    m_tabela->clear();
    btnConfirmar()->setEnabled(!copiando);
    btnDesfaz()->setEnabled(!copiando);
    // Repaints the page and buttons before the blocking copy starts, while user input is kept out
    // so nothing can be clicked meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TfrmCopiaBase::CriticaDados()
{
    // Only emptiness after trimming is checked here; whether the text is a usable directory or
    // server is found out by the copy itself.
    if (!m_destino->text().trimmed().isEmpty())
        return true;
    MensagemDlg(QStringLiteral("Informe o diretório ou o servidor de destino da cópia."), TipoMensagem::Cuidado,
                BotaoMensagem::Ok, {}, {}, this);
    m_destino->setFocus();
    return false;
}

void TfrmCopiaBase::GravaDados()
{
    const QString destino = m_destino->text().trimmed();
    // Declining leaves the dialog open with the destination still typed.
    if (!Confirma(QStringLiteral("Deseja copiar a base de dados para %1?").arg(destino), this)) {
        permanecerAberto();
        return;
    }
    // The callback scales counts to thousands. Example: total 2,500,000 and feitas 1,200,000 give
    // range 0..2500 and value 1200. A total under 1000 still gets a range of 0..1, and the value
    // is capped at the range's top. An empty table name keeps the last name shown.
    const auto progresso = [this](const QString &tabela, qint64 feitas, qint64 total) {
        // Rows, in thousands: a progress bar counts in int.
        m_barra->setRange(0, int(std::max<qint64>(total / 1000, 1)));
        m_barra->setValue(int(std::min<qint64>(feitas / 1000, total / 1000)));
        if (!tabela.isEmpty())
            m_tabela->setText(tabela);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    CopiaBaseDados::Resultado resultado;
    // The first attempt never replaces. Only the occupied-target error, confirmed by the user,
    // sets `substituir` and loops once more. Any error on that second pass goes to the plain
    // message, because `substituir` is then true.
    bool substituir = false;
    for (;;) {
        mostrarCopia(true);
        try {
            resultado = CopiaBaseDados::copiar(m_dados.db(), m_dados.arquivoBanco(), destino, substituir, progresso);
            break;
        } catch (const ErroEntrada &e) {
            // The page goes back to selection before any message, so the form is usable again
            // behind it.
            mostrarCopia(false);
            // The occupied target is recognised by comparing the error's text with
            // `CopiaEntreBancos::mensagemDestinoOcupado`.
            if (!substituir && e.mensagem() == CopiaEntreBancos::mensagemDestinoOcupado()) {
                // What the target holds goes away: the user says so first.
                if (Confirma(QStringLiteral("O destino já contém uma base de dados do KELPA.\r"
                                            "Deseja substituir os dados que ele contém pelos desta base?\r"
                                            "Os dados atuais do destino serão apagados."),
                             this)) {
                    substituir = true;
                    continue;
                }
                permanecerAberto();
                return;
            }
            MensagemDlg(e.mensagem(), TipoMensagem::Cuidado, BotaoMensagem::Ok, {}, {}, this);
            permanecerAberto();
            return;
        } catch (const Erro &e) {
            // Other errors are shown with their full text, as an error rather than a warning.
            mostrarCopia(false);
            MensagemDlg(e.textoCompleto(), TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
            permanecerAberto();
            return;
        }
    }
    // On success `permanecerAberto` is not called, so the base dialog closes with the Accepted
    // result it set before the save.
    mostrarCopia(false);
    MensagemDlg(QStringLiteral("Cópia concluída!\r%1 tabelas, %2 linhas conferidas.\rDestino: %3")
                    .arg(resultado.tabelas)
                    .arg(resultado.linhas)
                    .arg(QDir::toNativeSeparators(resultado.destino)),
                TipoMensagem::Informacao, BotaoMensagem::Ok, {}, {}, this);
}

} // namespace kelpa
