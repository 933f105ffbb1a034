/*
 * A QValidator that changes the text to a fixed case and rejects the whole input when any
 * character fails an accept test. In the values mode it also turns "." into "," and allows a
 * single comma. Static helpers attach a validator, parented to the box, and a maximum length to a
 * QLineEdit. quantidade also checks the box on editingFinished through confereQuantidade, which
 * refuses a comma with an error message and otherwise regroups the digits with FormatoBR::inteiro.
 */
#include "ValidadorCampo.h"

#include "app/ui/MensagemDlg.h"
#include "plataforma/FormatoBR.h"

#include <QLineEdit>
#include <QTimer>

namespace kelpa {

ValidadorCampo::ValidadorCampo(Caixa caixa, std::function<bool(QChar)> aceita, QObject *parent)
    : QValidator(parent)
    , m_caixa(caixa)
    , m_aceita(std::move(aceita))
{
}

// Edits texto in place and answers only Acceptable or Invalid, never Intermediate. The case change
// comes first, so alfaNumerico's A–Z test sees "ab" as "AB".
QValidator::State ValidadorCampo::validate(QString &texto, int &posicao) const
{
    Q_UNUSED(posicao)
    if (m_caixa == Caixa::Maiusculas)
        texto = texto.toUpper();
    else if (m_caixa == Caixa::Minusculas)
        texto = texto.toLower();
    // The dot is replaced before the character test, so the values filter (digits and comma)
    // accepts "1.5" as "1,5".
    if (m_umaVirgula)
        texto.replace(u'.', u',');
    // An empty m_aceita, as in maiusculas and minusculas, lets any character through.
    for (const QChar c : std::as_const(texto))
        if (m_aceita && !m_aceita(c))
            return Invalid;
    // "1,2,3" holds two commas and is refused whole.
    if (m_umaVirgula && texto.count(u',') > 1)
        return Invalid;
    return Acceptable;
}

namespace {
void configurar(QLineEdit *campo, int tamanho, ValidadorCampo *validador)
{
    campo->setMaxLength(tamanho);
    campo->setValidator(validador);
}
} // namespace

void ValidadorCampo::maiusculas(QLineEdit *campo, int tamanho)
{
    // The box is the validator's parent, so the validator goes when the box does.
    configurar(campo, tamanho, new ValidadorCampo(Caixa::Maiusculas, {}, campo));
}

void ValidadorCampo::minusculas(QLineEdit *campo, int tamanho)
{
    configurar(campo, tamanho, new ValidadorCampo(Caixa::Minusculas, {}, campo));
}

void ValidadorCampo::digitos(QLineEdit *campo, int tamanho)
{
    configurar(campo, tamanho, new ValidadorCampo(Caixa::Manter, [](QChar c) { return c >= u'0' && c <= u'9'; }, campo));
}

void ValidadorCampo::alfaNumerico(QLineEdit *campo, int tamanho)
{
    configurar(campo, tamanho, new ValidadorCampo(Caixa::Maiusculas, [](QChar c) {
                   return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || c == u'-' || c == u'.' || c == u'/' || c == u',';
               }, campo));
}

void ValidadorCampo::valores(QLineEdit *campo, int tamanho)
{
    // m_umaVirgula is set here rather than through the constructor; this is the only helper that
    // turns it on.
    auto *v = new ValidadorCampo(Caixa::Manter, [](QChar c) { return (c >= u'0' && c <= u'9') || c == u','; }, campo);
    v->m_umaVirgula = true;
    configurar(campo, tamanho, v);
}

void ValidadorCampo::quantidade(QLineEdit *campo, int digitos)
{
    // Length is the digits plus one separator per three digits plus 3 more; for 9 digits that is 9
    // + 3 + 3 = 15 characters.
    configurar(campo, digitos + digitos / 3 + 3,
               new ValidadorCampo(Caixa::Manter, [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.' || c == u','; }, campo));
    // The box is the connection's context object, so the connection ends when the box is
    // destroyed.
    QObject::connect(campo, &QLineEdit::editingFinished, campo, [campo] {
        // Only when the user leaves the box, not when a message box takes the focus.
        if (campo->isVisible() && campo->isEnabled() && campo->window()->isActiveWindow())
            confereQuantidade(campo);
    });
}

QString ValidadorCampo::mensagemQuantidadeFracionaria()
{
    return QStringLiteral("A quantidade é um número inteiro, sem casas decimais.");
}

bool ValidadorCampo::confereQuantidade(QLineEdit *campo)
{
    // Any comma means a fraction: "12,5" is refused rather than read as 125.
    const QString texto = campo->text().trimmed();
    if (texto.contains(u',')) {
        MensagemDlg(mensagemQuantidadeFracionaria(), TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, campo->window());
        // Deferred to the event loop, so the focus and selection are set once the current editing
        // event has been handled.
        QTimer::singleShot(0, campo, [campo] {
            campo->setFocus();
            campo->selectAll();
        });
        return false;
    }
    // "1.234.567" becomes "1234567", which is read as 1234567 and shown grouped again. When the
    // digits do not parse (an empty box, or a value beyond qint64), the text stays as typed and
    // true is still returned.
    QString digitos = texto;
    digitos.remove(u'.');
    bool ok = false;
    const qint64 valor = digitos.toLongLong(&ok);
    if (ok)
        campo->setText(FormatoBR::inteiro(valor));
    return true;
}

} // namespace kelpa
