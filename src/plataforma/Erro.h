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
    // Who can put it right: the database or the file system (a technician), the user
    // who gave the value, or the user again after another station's save (reload and
    // type again). A plain Erro names no one in particular.
    enum class Tipo { Geral, Banco, Arquivo, Entrada, Conflito };

    explicit Erro(const QString &mensagem, const QString &detalhe = {})
        : Erro(Tipo::Geral, mensagem, detalhe)
    {
    }

    Tipo tipo() const { return m_tipo; }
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
    [[noreturn]] void lancarComo(const QString &mensagem, const QString &detalhe) const;

protected:
    Erro(Tipo tipo, const QString &mensagem, const QString &detalhe)
        : m_tipo(tipo)
        , m_mensagem(mensagem)
        , m_detalhe(detalhe)
        , m_what(textoCompleto().toUtf8())
    {
    }

private:
    Tipo m_tipo;
    QString m_mensagem;
    QString m_detalhe;
    QByteArray m_what;
};

// An error of one kind, caught by its own name.
template <Erro::Tipo T>
class ErroDoTipo : public Erro
{
public:
    explicit ErroDoTipo(const QString &mensagem, const QString &detalhe = {})
        : Erro(T, mensagem, detalhe)
    {
    }
};

// A database statement that failed (also declared as app/banco/ErroBanco.h, where
// the storage layer throws it).
using ErroBanco = ErroDoTipo<Erro::Tipo::Banco>;
// A file that cannot be read, written, deciphered or expanded.
using ErroArquivo = ErroDoTipo<Erro::Tipo::Arquivo>;
// Something the user gave (a value, an option, a password, a file of the wrong kind)
// that the program refuses; nothing was written because of it.
using ErroEntrada = ErroDoTipo<Erro::Tipo::Entrada>;
// A save that found its rows changed by another station since they were loaded; it
// wrote nothing.
using ErroConflito = ErroDoTipo<Erro::Tipo::Conflito>;

inline void Erro::lancarComo(const QString &mensagem, const QString &detalhe) const
{
    switch (m_tipo) {
    case Tipo::Banco: throw ErroBanco(mensagem, detalhe);
    case Tipo::Arquivo: throw ErroArquivo(mensagem, detalhe);
    case Tipo::Entrada: throw ErroEntrada(mensagem, detalhe);
    case Tipo::Conflito: throw ErroConflito(mensagem, detalhe);
    case Tipo::Geral: break;
    }
    throw Erro(mensagem, detalhe);
}

} // namespace kelpa
