/*
 * Keeps, for each period a registration list read, the rows seen and whether the whole list was
 * read, alongside the version that VersaoQuadro tracks. A read is noted by one of the three
 * lembrar methods. conferir, run in the save's transaction, gives VersaoQuadro a callback that
 * names the changed rows. aceitar then records what the save wrote.
 */
#include "VersaoLinhasPeriodo.h"

#include <QStringList>

namespace kelpa {

VersaoLinhasPeriodo::VersaoLinhasPeriodo(const QSqlDatabase &db, const QString &codOper, const QString &tabela)
    : m_versao(db, codOper, tabela)
{
}

void VersaoLinhasPeriodo::lembrarLista(const QDate &periodo, Linhas linhas)
{
    m_versao.lembrar(VersaoQuadro::chave(periodo));
    // A later read of the same period replaces the earlier one.
    m_lidas.insert(periodo, Lida{std::move(linhas), true});
}

void VersaoLinhasPeriodo::lembrarLinhas(const QDate &periodo, Linhas linhas)
{
    m_versao.lembrar(VersaoQuadro::chave(periodo));
    m_lidas.insert(periodo, Lida{std::move(linhas), false});
}

void VersaoLinhasPeriodo::lembrarPeriodo(const QDate &periodo)
{
    m_versao.lembrar(VersaoQuadro::chave(periodo));
    // An earlier read keeps its rows and completeness; otherwise an empty, incomplete entry is
    // stored.
    if (!m_lidas.contains(periodo))
        m_lidas.insert(periodo, Lida{});
}

void VersaoLinhasPeriodo::conferir(const QDate &periodo, const std::function<Linhas()> &atuais)
{
    m_versao.conferir(VersaoQuadro::chave(periodo), [this, periodo, atuais]() {
        QStringList nomes;
        if (!atuais)
            return nomes;
        const Lida lida = m_lidas.value(periodo);
        const Linhas agora = atuais();
        const auto anota = [&nomes](const QString &nome) {
            if (!nomes.contains(nome))
                nomes << nome;
        };
        for (auto it = lida.linhas.cbegin(); it != lida.linhas.cend(); ++it) {
            const auto atual = agora.constFind(it.key());
            // A row that is gone is named as it was read; a changed row is named as it is now.
            // Example: read {A:"x"}, complete, now {A:"y", B:"z"}: names A, then B.
            if (atual == agora.cend() || atual->conteudo != it->conteudo)
                anota(atual == agora.cend() ? it->nome : atual->nome);
        }
        // Rows the other station added are known only when the whole list was read.
        if (lida.completa)
            for (auto it = agora.cbegin(); it != agora.cend(); ++it)
                if (!lida.linhas.contains(it.key()))
                    anota(it->nome);
        return nomes;
    });
}

void VersaoLinhasPeriodo::aceitar(const QDate &periodo, const QString &chave, const std::optional<Linha> &linha)
{
    // The version is accepted even when the period was never remembered; only the row bookkeeping
    // is skipped.
    m_versao.aceitar();
    auto lida = m_lidas.find(periodo);
    if (lida == m_lidas.end())
        return;
    if (linha)
        lida->linhas.insert(chave, *linha);
    else
        lida->linhas.remove(chave);
}

} // namespace kelpa
