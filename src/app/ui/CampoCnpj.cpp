#include "CampoCnpj.h"

#include <QLineEdit>
#include <QValidator>

namespace kelpa::CampoCnpj {

namespace {

bool caractereDeCnpj(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z');
}

// The mask takes any letter; a CNPJ holds only A to Z. The mask has turned letters
// to capitals before this sees them.
class ValidadorCnpj : public QValidator
{
public:
    ValidadorCnpj(QChar branco, QObject *parent)
        : QValidator(parent)
        , m_branco(branco)
    {
    }
    State validate(QString &texto, int &) const override
    {
        for (const QChar c : texto)
            if (!caractereDeCnpj(c) && c != m_branco && c != u'.' && c != u'/' && c != u'-' && c != u' ')
                return Invalid;
        return Acceptable;
    }

private:
    QChar m_branco;
};

} // namespace

QString mascara(QChar branco)
{
    return QStringLiteral(">nn.nnn.nnn/nnnn-00;") + branco;
}

void aplicar(QLineEdit *campo)
{
    const QChar branco = campo->isReadOnly() || !campo->isEnabled() ? u' ' : u'_';
    const QString atual = documento(campo);
    campo->setInputMask(mascara(branco));
    campo->setValidator(new ValidadorCnpj(branco, campo));
    campo->setText(atual);
}

QString documento(const QLineEdit *campo)
{
    QString cnpj;
    for (const QChar c : campo->text())
        if (caractereDeCnpj(c.toUpper()))
            cnpj += c.toUpper();
    return cnpj;
}

} // namespace kelpa::CampoCnpj
