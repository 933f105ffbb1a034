/*
 * Supplies the line editor that takes amounts in the financial grids, and the styling of their
 * cells. createEditor sets a validator built on textoAceitavel and the limits from ModeloValores.
 * setEditorData and setModelData use the kTextoInicial property to load the cell once and to write
 * only changed text. Each keystroke goes through digitado, which asks the model for a preview. The
 * event filter turns Enter, Down and Tab into a commit, a close and a move signal for the grid.
 */
#include "DelegadoValores.h"

#include "ModeloValores.h"

#include "app/ui/MensagemDlg.h"
#include "plataforma/Moeda.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QValidator>

namespace kelpa {

namespace {

// Name of the editor property that holds the text last loaded or written, so setEditorData and
// setModelData can tell whether the user typed.
const char *const kTextoInicial = "kelpaTextoInicial";

// Refuses, as the user types, anything that cannot become an amount.
class ValidadorValor : public QValidator
{
public:
    ValidadorValor(bool aceitaNegativo, QObject *parent)
        : QValidator(parent)
        , m_aceitaNegativo(aceitaNegativo)
    {
    }
    // Answers only Acceptable or Invalid, never Intermediate, so the line edit drops any keystroke
    // that would make the text fail textoAceitavel.
    State validate(QString &texto, int &) const override
    {
        return DelegadoValores::textoAceitavel(texto, m_aceitaNegativo) ? Acceptable : Invalid;
    }

private:
    bool m_aceitaNegativo;
};

ModeloValores *modeloDe(const QModelIndex &indice)
{
    // indice.model() is const; the cast lets the delegate call the model's non-const preview
    // methods. Any other model gives null.
    return qobject_cast<ModeloValores *>(const_cast<QAbstractItemModel *>(indice.model()));
}

} // namespace

DelegadoValores::DelegadoValores(QObject *parent)
    : DelegadoGrade(parent)
{
}

bool DelegadoValores::textoAceitavel(const QString &texto, bool aceitaNegativo)
{
    // Digits and "." in any order, then at most one "," followed by digits: "1.234,56" and "12,"
    // pass, "1,2,3" fails. Empty text passes, and so does a lone "-" where negatives are allowed.
    static const QRegularExpression comSinal(QStringLiteral(R"(^-?[0-9.]*(,[0-9]*)?$)"));
    static const QRegularExpression semSinal(QStringLiteral(R"(^[0-9.]*(,[0-9]*)?$)"));
    return (aceitaNegativo ? comSinal : semSinal).match(texto).hasMatch();
}

QWidget *DelegadoValores::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &indice) const
{
    auto *editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("edtValor"));
    editor->setFrame(false);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const ModeloValores *modelo = modeloDe(indice);
    // Without a ModeloValores the editor allows negatives and up to 22 characters.
    editor->setValidator(new ValidadorValor(!modelo || modelo->aceitaNegativo(indice), editor));
    editor->setMaxLength(modelo ? modelo->tamanhoMaximo(indice) : 22);
    // A persistent index keeps pointing at the cell if the model's rows move while the editor is
    // open.
    const QPersistentModelIndex persistente(indice);
    QPointer<QLineEdit> guarda(editor);
    connect(editor, &QLineEdit::textEdited, this, [this, guarda, persistente](const QString &texto) {
        if (guarda)
            digitado(guarda, persistente, texto);
    });
    // The delegate filters the editor's keys; the cast is needed because createEditor is const.
    editor->installEventFilter(const_cast<DelegadoValores *>(this));
    emit const_cast<DelegadoValores *>(this)->edicaoIniciada(indice);
    return editor;
}

void DelegadoValores::setEditorData(QWidget *editor, const QModelIndex &indice) const
{
    auto *linha = qobject_cast<QLineEdit *>(editor);
    // Only when the editor opens: recomputed totals must never overwrite what is being typed.
    if (!linha || linha->property(kTextoInicial).isValid())
        return;
    const QString texto = indice.data(Qt::EditRole).toString();
    linha->setText(texto);
    linha->setProperty(kTextoInicial, texto);
    linha->selectAll();
}

void DelegadoValores::setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const
{
    auto *linha = qobject_cast<QLineEdit *>(editor);
    if (!linha)
        return;
    // Moving through cells without typing writes nothing.
    if (linha->text() == linha->property(kTextoInicial).toString())
        return;
    // Updating the mark means that a second commit of the same text writes nothing.
    linha->setProperty(kTextoInicial, linha->text());
    modelo->setData(indice, linha->text(), Qt::EditRole);
}

void DelegadoValores::destroyEditor(QWidget *editor, const QModelIndex &indice) const
{
    // The model's preview ends before the editor goes, so the other cells show their stored
    // amounts again.
    if (ModeloValores *modelo = modeloDe(indice))
        modelo->encerrarPrevia();
    DelegadoGrade::destroyEditor(editor, indice);
}

void DelegadoValores::digitado(QWidget *editor, const QPersistentModelIndex &indice, const QString &texto) const
{
    auto *linha = qobject_cast<QLineEdit *>(editor);
    ModeloValores *modelo = modeloDe(indice);
    if (!linha || !modelo || !indice.isValid())
        return;
    QPalette p = linha->palette();
    const auto valor = Moeda::ler(texto);
    // The text turns red as soon as it parses to a negative amount; text that does not parse stays
    // black.
    p.setColor(QPalette::Text, valor && valor->negativo() ? QColor(Qt::red) : QColor(Qt::black));
    linha->setPalette(p);

    const QString erro = modelo->previa(indice, texto);
    if (erro.isEmpty())
        return;
    // The amount is refused at once: the cell starts over from zero before the
    // message takes the focus, so that nothing refused is ever accepted.
    const QString zero = Moeda().texto();
    linha->setText(zero);
    modelo->previa(indice, zero);
    // The editor's parent is the view's viewport, whose parent is the view itself; the view is
    // used to place the message and to reopen the cell.
    auto *grade = qobject_cast<QAbstractItemView *>(linha->parentWidget() ? linha->parentWidget()->parentWidget() : nullptr);
    QPointer<QLineEdit> guarda(linha);
    QPointer<QAbstractItemView> guardaGrade(grade);
    // The message may close the editor while it is shown. If the editor is gone, the cell is made
    // current and opened again, provided the grid and the index still exist.
    MensagemDlg(erro, TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, grade ? grade->window() : nullptr);
    // The focus goes back to the cell.
    if (guarda) {
        guarda->setFocus();
        guarda->selectAll();
    } else if (guardaGrade && indice.isValid()) {
        guardaGrade->setCurrentIndex(indice);
        guardaGrade->edit(indice);
    }
}

void DelegadoValores::initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const
{
    const QVariant estado = indice.data(PapelEstadoTransmissao);
    DelegadoGrade::initStyleOption(opcao, indice);
    const QVariant fonte = indice.data(Qt::FontRole);
    if (fonte.isValid()) {
        const QFont f = qvariant_cast<QFont>(fonte);
        opcao->font.setBold(f.bold());
        opcao->font.setItalic(f.italic());
    }
    // Selected cells keep the selection colours untouched.
    if (opcao->state & QStyle::State_Selected)
        return;
    if (!(indice.flags() & Qt::ItemIsEditable))
        opcao->backgroundBrush = opcao->palette.color(QPalette::Button);
    // Rows with no transmission state get plain black text; a colour from ForegroundRole, applied
    // last, still wins.
    if (!estado.isValid())
        opcao->palette.setColor(QPalette::Text, Qt::black);
    const QVariant cor = indice.data(Qt::ForegroundRole);
    if (cor.isValid())
        opcao->palette.setColor(QPalette::Text, qvariant_cast<QColor>(cor));
}

bool DelegadoValores::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *editor = qobject_cast<QLineEdit *>(objeto);
    if (editor && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        const bool semModificador = !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
        if (semModificador && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter || tecla->key() == Qt::Key_Down)) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            emit avancarPedido();
            return true;
        }
        // Tab goes cell by cell too, keeping the digits typed (the editor's own Tab
        // handling would leave the grid).
        if (semModificador && tecla->key() == Qt::Key_Tab) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            emit tabulacaoPedida();
            return true;
        }
        // Where "." is the decimal separator the editor gets a ",": the validator then
        // refuses a second one, as it does for a second ",".
        if (tecla->text() == QLatin1String(".")) {
            const auto *grade = qobject_cast<QAbstractItemView *>(editor->parentWidget() ? editor->parentWidget()->parentWidget() : nullptr);
            const ModeloValores *modelo = grade ? qobject_cast<const ModeloValores *>(grade->model()) : nullptr;
            if (modelo && modelo->pontoDecimal(grade->currentIndex())) {
                // The synthetic key's text is ",", so when it passes this filter again it is not
                // caught here and goes on to the editor and its validator.
                QKeyEvent virgula(QEvent::KeyPress, Qt::Key_Comma, tecla->modifiers(), QStringLiteral(","));
                QCoreApplication::sendEvent(editor, &virgula);
                return true;
            }
        }
    }
    return DelegadoGrade::eventFilter(objeto, evento);
}

} // namespace kelpa
