#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace kelpa {

// Every failure the program reports travels as one of these: the words the user reads
// (`mensagem()`, Portuguese, shown as they are) and what a technician needs to find
// the cause (`detalhe()`: the driver's words, the statement, the file and the system's
// reason). The kind says who can put it right, and kelpa-cli's exit code follows it.
class Erro : public std::exception
{
public:
    explicit Erro(const QString &mensagem, const QString &detalhe = {})
        : m_mensagem(mensagem)
        , m_detalhe(detalhe)
        , m_what(textoCompleto().toUtf8())
    {
    }

    QString mensagem() const { return m_mensagem; }
    QString detalhe() const { return m_detalhe; }
    // The message with its detail on the next line, as the error box shows it.
    QString textoCompleto() const
    {
        return m_detalhe.isEmpty() ? m_mensagem : m_mensagem + QStringLiteral("\n") + m_detalhe;
    }
    const char *what() const noexcept override { return m_what.constData(); }

    // Throws an error of this same kind with the caller's words: a step that knows
    // what the user was doing ("Não foi possível incluir o trimestre desejado.") puts
    // its message in front and keeps this one, whole, as the detail.
    [[noreturn]] void lancarComo(const QString &mensagem) const { lancarComo(mensagem, textoCompleto()); }
    [[noreturn]] void lancarComo(const QString &mensagem, const QString &detalhe) const
    {
        std::rethrow_exception(mesmoTipo(mensagem, detalhe));
    }

protected:
    // An error of this same kind with other words; each kind gives its own.
    virtual std::exception_ptr mesmoTipo(const QString &mensagem, const QString &detalhe) const
    {
        return std::make_exception_ptr(Erro(mensagem, detalhe));
    }

private:
    QString m_mensagem;
    QString m_detalhe;
    QByteArray m_what;
};

// A database statement that failed (also declared as app/banco/ErroBanco.h, where
// the storage layer throws it).
class ErroBanco : public Erro
{
public:
    using Erro::Erro;

protected:
    std::exception_ptr mesmoTipo(const QString &mensagem, const QString &detalhe) const override
    {
        return std::make_exception_ptr(ErroBanco(mensagem, detalhe));
    }
};

// A file that cannot be read, written, deciphered or expanded.
class ErroArquivo : public Erro
{
public:
    using Erro::Erro;

protected:
    std::exception_ptr mesmoTipo(const QString &mensagem, const QString &detalhe) const override
    {
        return std::make_exception_ptr(ErroArquivo(mensagem, detalhe));
    }
};

// Something the user gave (a value, an option, a password, a file of the wrong kind)
// that the program refuses; nothing was written because of it.
class ErroEntrada : public Erro
{
public:
    using Erro::Erro;

protected:
    std::exception_ptr mesmoTipo(const QString &mensagem, const QString &detalhe) const override
    {
        return std::make_exception_ptr(ErroEntrada(mensagem, detalhe));
    }
};

} // namespace kelpa
