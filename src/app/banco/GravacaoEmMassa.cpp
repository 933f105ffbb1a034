/*
 * Checks a table and its columns as identifiers once, then turns rows into batched INSERT
 * statements. The base class's linhaDe copies a reader's current values into a reused list and
 * hands them to linha. falhar chooses the exception: a repeated unique key first, then a lost
 * connection, otherwise a plain write error. GravacaoPorInsercao prepares one statement for a full
 * batch and executes it each time a batch's values are complete. concluir prepares one shorter
 * statement for the rows left over.
 */
#include "GravacaoEmMassa.h"

#include "DriverBanco.h"
#include "ErroBanco.h"
#include "LeitorTabela.h"

#include <algorithm>

namespace kelpa {

GravacaoEmMassa::GravacaoEmMassa(const QSqlDatabase &db, QString tabela, QStringList colunas)
    : m_db(db)
    , m_tabela(std::move(tabela))
    , m_colunas(std::move(colunas))
{
    if (!DriverBanco::ehIdentificador(m_tabela) || m_colunas.isEmpty())
        throw ErroBanco(QStringLiteral("Tabela inválida: %1").arg(m_tabela));
    for (const QString &c : std::as_const(m_colunas))
        if (!DriverBanco::ehIdentificador(c))
            throw ErroBanco(QStringLiteral("Coluna inválida em %1: %2").arg(m_tabela, c));
}

void GravacaoEmMassa::linhaDe(const LeitorTabela &leitor)
{
    // m_lidos is kept between calls, so its storage is reused for each row rather than allocated
    // again.
    m_lidos.clear();
    for (int i = 0; i < leitor.quantidadeColunas(); ++i)
        m_lidos.append(leitor.valor(i));
    linha(m_lidos);
}

void GravacaoEmMassa::falhar(const QString &detalhe, bool conexaoPerdida, bool chaveRepetida) const
{
    const QString mensagem = QStringLiteral("Não foi possível gravar a tabela %1 no destino.").arg(m_tabela);
    if (chaveRepetida)
        throw ErroChaveRepetida(mensagem, detalhe);
    // A connection gone in the middle says so: it is not a fault of the data.
    if (conexaoPerdida)
        throw ErroBanco(DriverBanco::mensagemConexaoPerdida(), mensagem + u'\n' + detalhe);
    throw ErroBanco(mensagem, detalhe);
}

GravacaoPorInsercao::GravacaoPorInsercao(const QSqlDatabase &db, const QString &tabela, const QStringList &colunas,
                                         int valoresPorInsercao)
    : GravacaoEmMassa(db, tabela, colunas)
    // SQLite, in the same process, is fastest with small batches (Qt's binding grows with
    // the square of the values in one statement); a server with large ones.
    , m_porLote(std::max(1, valoresPorInsercao / int(colunas.size())))
    , m_lote(db)
{
    if (!m_lote.prepare(insercao(m_porLote)))
        falhar(m_lote.lastError().text(), DriverBanco::de(m_db).conexaoPerdida(m_lote.lastError()));
    m_valores.reserve(m_porLote * colunas.size());
}

QString GravacaoPorInsercao::insercao(int linhas) const
{
    // One "(?,...)" group per row, repeated. For example, two rows of columns a, b give "INSERT
    // INTO t (a, b) VALUES (?,?),(?,?)".
    const QString marcadores = QStringLiteral("(") + QStringList(m_colunas.size(), QStringLiteral("?")).join(u',') + u')';
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(m_tabela, m_colunas.join(QStringLiteral(", ")), QStringList(linhas, marcadores).join(u','));
}

void GravacaoPorInsercao::gravar(QSqlQuery &q)
{
    for (int i = 0; i < m_valores.size(); ++i)
        q.bindValue(i, m_valores.at(i));
    if (!q.exec()) {
        const DriverBanco &driver = DriverBanco::de(m_db);
        falhar(q.lastError().text() + QStringLiteral("\n") + q.lastQuery().left(500), driver.conexaoPerdida(q.lastError()),
               driver.violacaoChaveUnica(q.lastError()));
    }
    // Cleared only after a successful exec, since falhar throws before this on any failure.
    m_valores.clear();
}

void GravacaoPorInsercao::linha(const QVariantList &valores)
{
    for (const QVariant &v : valores)
        // A NULL keeps the column's type: some drivers bind an untyped one badly.
        m_valores.append(v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : v);
    // The batch is complete when the values pending reach one full statement's worth. This relies
    // on each call carrying exactly one value per column.
    if (m_valores.size() == m_porLote * m_colunas.size())
        gravar(m_lote);
}

void GravacaoPorInsercao::concluir()
{
    if (m_valores.isEmpty())
        return;
    QSqlQuery resto(m_db);
    // The rows left over are the pending values divided by the column count. For example, 7 values
    // over 3 columns would be 2 rows.
    if (!resto.prepare(insercao(int(m_valores.size() / m_colunas.size()))))
        falhar(resto.lastError().text(), DriverBanco::de(m_db).conexaoPerdida(resto.lastError()));
    gravar(resto);
}

} // namespace kelpa
