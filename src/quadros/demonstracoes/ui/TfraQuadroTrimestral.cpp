/*
 * Quarter-based frame shared by these quadros. It fixes the period type to quarters, remembers
 * which panel holds the figures and the current notice text, and offers helpers that subclasses
 * call from InicializaFrame. verificaDisponibilidade decides, from the registration and a modality
 * rule, whether the quadro is used, and switches the period controls, Confirmar, Imprimir and the
 * notice together. mostraAvisoNoQuadro swaps the data panel for a quadro's own red label.
 * listaTrimestres, incluiTrimestre and excluiTrimestre run their database work inside
 * executarProtegido and report whether it succeeded.
 */
#include "TfraQuadroTrimestral.h"

#include "app/ServicosOperadora.h"
#include "app/banco/ErroBanco.h"
#include "app/ui/MensagemDlg.h"
#include "quadros/base/Periodos.h"
#include "app/RegrasModalidade.h"
#include "quadros/demonstracoes/TrimestresEconomicos.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace kelpa {

TfraQuadroTrimestral::TfraQuadroTrimestral(ContextoQuadro &contexto, QWidget *parent)
    : TfraModeloQuadroPeriodo(contexto, parent)
{
    setTipoPeriodo(TipoPeriodo::Trimestre);
    // Without this filter, eventFilter would never see the content area's resizes.
    areaConteudo()->installEventFilter(this);
}

QString TfraQuadroTrimestral::mensagemCadastroIncompleto()
{
    return QStringLiteral("Quadro não disponível. Preencha todos os dados do\rQuadro 1: Cadastro.");
}

void TfraQuadroTrimestral::setPainelDados(QWidget *dados)
{
    // m_dados may stay null, and exibeAviso and mostraAvisoNoQuadro check for that.
    m_dados = dados;
}

void TfraQuadroTrimestral::exibeAviso(const QString &texto)
{
    m_aviso = texto;
    // The notice and the data panel exclude each other: an empty text shows the panel and any
    // other text hides it.
    if (m_dados)
        m_dados->setVisible(texto.isEmpty());
    // The callback is optional; an empty text passes a null widget along with it.
    if (contexto().exibeAviso)
        contexto().exibeAviso(texto.isEmpty() ? nullptr : areaConteudo(), texto);
}

void TfraQuadroTrimestral::mostraControlesPeriodo(bool mostra)
{
    // The period box's own row: the combo and its three buttons.
    if (QWidget *linha = cbxPeriodo()->parentWidget())
        linha->setVisible(mostra);
    // Clearing the title when the row is hidden leaves an untitled box.
    gbxPeriodo()->setTitle(mostra ? Periodos::TituloGrupo(tipoPeriodo()) : QString());
}

void TfraQuadroTrimestral::mostraImpressao(bool mostra)
{
    // Imprimir appears only when the quadro has a print key.
    btnImprimir()->setVisible(mostra && !chaveImpressao().isEmpty());
}

bool TfraQuadroTrimestral::verificaDisponibilidade(const RegraModalidade &regra, bool testaCadastro, bool ocultaCancelar)
{
    const ServicosOperadora servicos(contexto().db(), contexto().codOper());
    QString aviso;
    // An incomplete registration takes precedence: when both it and the waiver hold, the
    // registration message is shown.
    if (testaCadastro && !servicos.CadastroCompleto())
        aviso = mensagemCadastroIncompleto();
    else if (regra.dispensada(contexto().db(), contexto().codOper()))
        aviso = ServicosOperadora::MensagemDispensa(servicos.ModalidadeOperadora());

    const bool disponivel = aviso.isEmpty();
    mostraControlesPeriodo(disponivel);
    btnConfirmar()->setVisible(disponivel);
    mostraImpressao(disponivel);
    // Cancelar is only ever hidden here, never shown again.
    if (ocultaCancelar && !disponivel)
        btnDesfaz()->setVisible(false);
    exibeAviso(aviso);
    return disponivel;
}

QList<QDate> TfraQuadroTrimestral::listaTrimestres(bool criaPeriodoInicial)
{
    QList<QDate> trimestres = TrimestresEconomicos::Lista(contexto().db(), contexto().codOper());
    // A non-empty list, or any call with criaPeriodoInicial false, returns straight away; for
    // example, an empty list with true creates the first quarter and reads the list again.
    if (!trimestres.isEmpty() || !criaPeriodoInicial)
        return trimestres;
    // CriaPeriodoInicial says "Houve erro na criação do período inicial." with the database's words.
    if (!executarProtegido([this] { TrimestresEconomicos::CriaPeriodoInicial(contexto().db(), contexto().codOper()); }))
        return {};
    return TrimestresEconomicos::Lista(contexto().db(), contexto().codOper());
}

bool TfraQuadroTrimestral::incluiTrimestre(bool comSaldoAcumulado)
{
    return executarProtegido([this, comSaldoAcumulado] {
        TrimestresEconomicos::IncluiNovoTrimestre(contexto().db(), contexto().codOper(), NovaData(), comSaldoAcumulado)
            .exigir(QStringLiteral("Não foi possível incluir o trimestre desejado."));
    });
}

bool TfraQuadroTrimestral::excluiTrimestre()
{
    return executarProtegido([this] {
        // The quarter and the time it was loaded are both passed to ExcluiTrimestre.
        Periodos::ExcluiTrimestre(contexto().db(), contexto().codOper(), periodoSelecionado(), carregadoEm())
            .exigir(QStringLiteral("Não foi possível excluir o trimestre desejado."));
    });
}

void TfraQuadroTrimestral::setTextoAviso(QLabel *aviso, const QString &texto)
{
    // The notices keep the line breaks they were written with, whichever way round.
    QString linhas = texto;
    // The two-character pairs are replaced first, so "a\r\nb" becomes "a\nb" and not "a\n\nb".
    aviso->setText(linhas.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                       .replace(QStringLiteral("\n\r"), QStringLiteral("\n"))
                       .replace(u'\r', u'\n'));
}

void TfraQuadroTrimestral::mostraAvisoNoQuadro(QLabel *aviso, const QString &texto)
{
    // The shared notice is cleared first, so only the quadro's own label is showing.
    exibeAviso({});
    if (m_dados)
        m_dados->hide();
    setTextoAviso(aviso, texto);
    aviso->show();
    btnConfirmar()->hide();
    mostraImpressao(false);
    // Edit and delete stay disabled while a notice stands in for the figures.
    btnEditaPeriodo()->setEnabled(false);
    btnExcluiPeriodo()->setEnabled(false);
}

QLabel *TfraQuadroTrimestral::criarAvisoVermelho(const QString &texto, QWidget *parent)
{
    auto *aviso = new QLabel(parent);
    aviso->setObjectName(QStringLiteral("lblAviso"));
    setTextoAviso(aviso, texto);
    aviso->setAlignment(Qt::AlignCenter);
    QFont f = aviso->font();
    f.setPixelSize(22);
    f.setBold(true);
    aviso->setFont(f);
    QPalette p = aviso->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    aviso->setPalette(p);
    // The white shadow is offset by one pixel with no blur.
    auto *sombra = new QGraphicsDropShadowEffect(aviso);
    sombra->setOffset(1, 1);
    sombra->setBlurRadius(0);
    sombra->setColor(Qt::white);
    aviso->setGraphicsEffect(sombra);
    aviso->hide();
    return aviso;
}

void TfraQuadroTrimestral::mensagemErro(const QString &texto)
{
    MensagemDlg(texto, TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
}

void TfraQuadroTrimestral::mensagemInformacao(const QString &texto)
{
    MensagemDlg(texto, TipoMensagem::Informacao, BotaoMensagem::Ok, {}, {}, this);
}

bool TfraQuadroTrimestral::eventFilter(QObject *objeto, QEvent *evento)
{
    // The notices cover the whole content area, whatever size the window takes.
    if (objeto == areaConteudo() && evento->type() == QEvent::Resize) {
        // Only direct children of the content area whose name is AvisoQuadro are resized.
        const auto rotulos = areaConteudo()->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        for (QLabel *rotulo : rotulos)
            if (rotulo->objectName() == QLatin1String("AvisoQuadro"))
                rotulo->setGeometry(areaConteudo()->rect());
    }
    // Every event is passed on to the base class; none is consumed here.
    return TfraModeloQuadroPeriodo::eventFilter(objeto, evento);
}

void TfraQuadroTrimestral::posicionarNaGrade(QAbstractItemView *grade, const QModelIndex &celula)
{
    grade->setCurrentIndex(celula);
    // The cell is scrolled to the middle of the view rather than just into sight.
    grade->scrollTo(celula, QAbstractItemView::PositionAtCenter);
    // Before the window is shown this makes the grid the window's first focus.
    grade->setFocus(Qt::OtherFocusReason);
}

} // namespace kelpa
