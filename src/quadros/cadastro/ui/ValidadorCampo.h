#pragma once

#include <QValidator>
#include <functional>

class QLineEdit;

namespace kelpa {

// The key filters of the registration boxes: what may be typed, and in which case.
// A rejected character never reaches the box; letters are turned to the box's case
// as they are typed, also when pasted.
class ValidadorCampo : public QValidator
{
    Q_OBJECT

public:
    enum class Caixa { Manter, Maiusculas, Minusculas };

    ValidadorCampo(Caixa caixa, std::function<bool(QChar)> aceita, QObject *parent = nullptr);
    State validate(QString &texto, int &posicao) const override;

    // Upper-case text of any character.
    static void maiusculas(QLineEdit *campo, int tamanho);
    // Lower-case text (e-mail addresses).
    static void minusculas(QLineEdit *campo, int tamanho);
    // Digits only (`SoNumerico` for whole numbers).
    static void digitos(QLineEdit *campo, int tamanho);
    // `SoAlfaNumerico`: upper-case letters, digits, "-", ".", "/" and the decimal comma.
    static void alfaNumerico(QLineEdit *campo, int tamanho);
    // `SoValores`: digits and one decimal comma ("." is taken as the comma).
    static void valores(QLineEdit *campo, int tamanho);
    // Whole quantities (shares, quotas) of up to `digitos` digits, shown with "."
    // grouping the thousands once the box is left. A decimal comma is kept so that the
    // user is told, on leaving the box, that "12,5" is no quantity (instead of 125).
    static void quantidade(QLineEdit *campo, int digitos);
    // False, after telling the user and putting the focus back, when the box holds a
    // fraction; a whole quantity is shown grouped.
    static bool confereQuantidade(QLineEdit *campo);
    static QString mensagemQuantidadeFracionaria();

private:
    Caixa m_caixa;
    std::function<bool(QChar)> m_aceita;
    bool m_umaVirgula = false;
};

} // namespace kelpa
