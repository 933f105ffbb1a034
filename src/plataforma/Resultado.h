#pragma once

#include "Erro.h"

#include <QString>
#include <exception>

namespace kelpa {

// For a step whose caller truly asks "did it work?" (a quarter created, a quarter
// deleted): true, or false holding the error that stopped it, so that the caller
// can show it, add its own words, or throw it on. It cannot be ignored.
class [[nodiscard]] Resultado
{
public:
    Resultado() = default;

    // Called inside a catch block: the error being handled.
    static Resultado doErroAtual()
    {
        Resultado r;
        r.m_erro = std::current_exception();
        return r;
    }

    explicit operator bool() const { return !m_erro; }

    // Throws the error it holds, with its own kind; nothing when it worked.
    void exigir() const
    {
        if (m_erro)
            std::rethrow_exception(m_erro);
    }

    // Throws the error it holds, of its own kind, with `mensagem` in front and its own
    // words kept as the detail; nothing when it worked.
    void exigir(const QString &mensagem) const
    {
        if (!m_erro)
            return;
        try {
            std::rethrow_exception(m_erro);
        } catch (const Erro &e) {
            e.lancarComo(mensagem);
        }
    }

    // The error's message with its detail, empty when it worked.
    QString texto() const
    {
        if (!m_erro)
            return {};
        try {
            std::rethrow_exception(m_erro);
        } catch (const Erro &e) {
            return e.textoCompleto();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        } catch (...) {
        }
        return QStringLiteral("?");
    }

private:
    std::exception_ptr m_erro;
};

} // namespace kelpa
