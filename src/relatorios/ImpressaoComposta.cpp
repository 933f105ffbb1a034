/*
 * Holds owned report forms and takes them through one sequence. First they are added. Then all are
 * loaded with the same operator, date and emission moment inside one consistent read. Finally
 * callers ask which have data, which captions to warn about, and for the paginated document. A
 * report has data only when it was loaded and is not empty. legendasSemDados and documento use
 * opposite tests, so each report is either named or printed, never both.
 */
#include "ImpressaoComposta.h"

#include "app/banco/Transacao.h"

namespace kelpa {

void ImpressaoComposta::adicionar(std::unique_ptr<TqrpModRelatorioQOR> relatorio)
{
    m_relatorios.push_back(std::move(relatorio));
}

void ImpressaoComposta::adicionar(ImpressaoComposta &&outra)
{
    for (auto &r : outra.m_relatorios)
        m_relatorios.push_back(std::move(r));
    // After the moves, outra's vector holds null pointers. Clearing it keeps quantidade() and its
    // loops from reaching them.
    outra.m_relatorios.clear();
}

void ImpressaoComposta::carregar(const QSqlDatabase &db, const QString &operadora, const QDate &data,
                                 const QDateTime &emissao)
{
    // The reports of one document agree with each other even while another station saves.
    LeituraConsistente leitura(db);
    for (const auto &r : m_relatorios) {
        r->setOperadora(operadora);
        r->setDataReferencia(data);
        r->setEmissao(emissao);
        r->carregar(db);
    }
}

bool ImpressaoComposta::temDados() const
{
    for (const auto &r : m_relatorios)
        if (r->carregado() && !r->vazio())
            return true;
    return false;
}

QStringList ImpressaoComposta::legendasSemDados() const
{
    QStringList legendas;
    for (const auto &r : m_relatorios)
        if (!r->carregado() || r->vazio())
            legendas << r->legenda();
    return legendas;
}

DocumentoRelatorio ImpressaoComposta::documento(const QString &titulo) const
{
    QList<Relatorio> relatorios;
    for (const auto &r : m_relatorios)
        if (r->carregado() && !r->vazio())
            relatorios << r->montar();
    return DocumentoRelatorio::paginar(relatorios, titulo);
}

QString ImpressaoComposta::mensagemSemDados(const QStringList &legendas)
{
    QString texto = QStringLiteral("O(s) relatório(s) abaixo não apresentam dados para o período selecionado:\r\r");
    for (const QString &l : legendas)
        texto += l + QStringLiteral("\r");
    return texto;
}

} // namespace kelpa
