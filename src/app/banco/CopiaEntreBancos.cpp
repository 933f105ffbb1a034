/*
 * Copies every KELPA table of one open store into another inside a single transaction on the
 * target, then reads the target back and compares it with the source before committing. `copiar`
 * works in a fixed order. It checks both connections, reads the source catalogue and row counts,
 * then decides whether the target may be written. It creates or empties the tables, streams each
 * table through a reader and a bulk writer, and re-summarises the target. `SomaTabela` makes the
 * row count and checksum from the canonical text of each row, for the source while copying and for
 * the target afterwards. `gravarBancoEmArquivo` uses the same copy to fill a new SQLite file when
 * the driver cannot write one by itself.
 */
#include "CopiaEntreBancos.h"

#include "ConexaoBanco.h"
#include "Consulta.h"
#include "CriacaoBanco.h"
#include "DriverBanco.h"
#include "ErroBanco.h"
#include "GravacaoEmMassa.h"
#include "LeitorTabela.h"
#include "Transacao.h"

#include "plataforma/PontoParada.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <nettle/sha2.h>
#include <vector>

namespace kelpa {

namespace {

// Holds one digest per row of a single table, and `resumo` must come only after the table's last
// row because it sorts and hashes what was collected. Two equal rows keep two digests, so a
// duplicated row changes both the count and the sum.
class SomaTabela
{
public:
    // SHA-256 of each row, then of the rows' digests in order: the same tables give the
    // same sum whatever order their rows are read in. Nettle's SHA-256 uses the
    // processor's own instructions where there are some, and fixed-size digests sort
    // without an allocation per row: the sum was most of a copy's own work.
    void linha(const QByteArray &canonica)
    {
        // A fresh context for each row makes a row's digest depend only on its own canonical
        // bytes, never on the rows before it.
        sha256_ctx contexto;
        sha256_init(&contexto);
        sha256_update(&contexto, size_t(canonica.size()), reinterpret_cast<const uint8_t *>(canonica.constData()));
        Digesto digesto;
        sha256_digest(&contexto, digesto.size(), digesto.data());
        m_digestos.push_back(digesto);
    }
    ResumoTabela resumo(const QString &tabela)
    {
        // `std::array` compares byte by byte, so the sorted list, and with it the sum, is the same
        // for any reading order of the same rows.
        std::sort(m_digestos.begin(), m_digestos.end());
        sha256_ctx total;
        sha256_init(&total);
        for (const Digesto &d : m_digestos)
            sha256_update(&total, d.size(), d.data());
        // Left uninitialised because `sha256_digest` fills all 32 bytes right after.
        QByteArray soma(SHA256_DIGEST_SIZE, Qt::Uninitialized);
        sha256_digest(&total, size_t(soma.size()), reinterpret_cast<uint8_t *>(soma.data()));
        // An empty table gives 0 rows and the digest of no input, so any two empty tables compare
        // equal.
        return {tabela, qint64(m_digestos.size()), soma};
    }

private:
    using Digesto = std::array<uint8_t, SHA256_DIGEST_SIZE>;
    std::vector<Digesto> m_digestos;
};

// Names are pasted into SQL text (the COUNT, DELETE and reader statements), so each must be a
// plain identifier. An empty list means the catalogue could not describe the table, and it is
// refused.
void verificarColunas(const QString &tabela, const QStringList &colunas)
{
    for (const QString &nome : colunas)
        if (!DriverBanco::ehIdentificador(nome))
            throw ErroBanco(QStringLiteral("Coluna inválida em %1: %2").arg(tabela, nome));
    if (colunas.isEmpty())
        throw ErroBanco(QStringLiteral("Não foi possível ler as colunas da tabela %1.").arg(tabela));
}

// The KELPA tables of a catalogue, with their columns.
QList<std::pair<QString, QStringList>> tabelasKelpaDe(const std::map<QString, QStringList> &catalogo)
{
    // Follows the order of `tabelasKelpa()`, not the map's alphabetical order. The lookup uses
    // upper case because `colunasDasTabelas` keys its map that way; tables of the catalogue that
    // KELPA does not know are left out.
    QList<std::pair<QString, QStringList>> presentes;
    for (const QString &t : CopiaEntreBancos::tabelasKelpa()) {
        const auto it = catalogo.find(t.toUpper());
        if (it != catalogo.end())
            presentes.append({t, it->second});
    }
    return presentes;
}

} // namespace

CopiaEntreBancos::CopiaEntreBancos(const QSqlDatabase &origem, const QSqlDatabase &destino)
    : m_origem(origem)
    , m_destino(destino)
    , m_criacao(&CriacaoBanco::criarEsquema)
{
}

// Delegates to the reader's own rule, so values formatted by callers and rows read during a copy
// hash alike.
void CopiaEntreBancos::acrescentarCanonico(QByteArray &saida, const QVariant &valor)
{
    LeitorTabela::acrescentarCanonico(saida, valor);
}

QStringList CopiaEntreBancos::tabelasKelpa()
{
    // A function-local static is built on the first call. If reading the resource throws, the
    // initialisation is not completed and the next call tries again.
    static const QStringList tabelas = [] {
        QFile f(QStringLiteral(":/db/esquema.sql"));
        if (!f.open(QIODevice::ReadOnly))
            throw ErroBanco(QStringLiteral("Arquivo interno ausente: %1").arg(f.fileName()));
        // In the schema's own order: a table is created after those it refers to.
        static const QRegularExpression criacao(QStringLiteral("^CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?([A-Za-z_][A-Za-z0-9_]*)"),
                                                QRegularExpression::CaseInsensitiveOption);
        QStringList nomes;
        for (const QString &comando : CriacaoBanco::separarComandos(QString::fromUtf8(f.readAll()))) {
            // Trimmed so that blank lines left where comments were cut do not stop the anchored
            // pattern. Statements other than CREATE TABLE are skipped.
            const QRegularExpressionMatch m = criacao.match(comando.trimmed());
            if (m.hasMatch())
                nomes << m.captured(1);
        }
        return nomes;
    }();
    return tabelas;
}

// Compared in upper case since a catalogue may report names in another case (PostgreSQL folds
// unquoted names to lower case). The result keeps the schema's spelling and order.
QStringList CopiaEntreBancos::tabelasPresentes(const QSqlDatabase &db)
{
    QSet<QString> existentes;
    for (const QString &t : DriverBanco::de(db).tabelas(db))
        existentes.insert(t.toUpper());
    QStringList presentes;
    for (const QString &t : tabelasKelpa())
        if (existentes.contains(t.toUpper()))
            presentes << t;
    return presentes;
}

ResumoTabela CopiaEntreBancos::resumir(const QSqlDatabase &db, const QString &tabela, const QStringList &colunasDadas)
{
    // With no columns given, the catalogue supplies them; a missing table yields an empty list and
    // is refused below.
    const QStringList colunas = colunasDadas.isEmpty() ? DriverBanco::de(db).colunas(db, tabela) : colunasDadas;
    if (!DriverBanco::ehIdentificador(tabela) || colunas.isEmpty())
        throw ErroBanco(QStringLiteral("Tabela inválida: %1").arg(tabela));
    verificarColunas(tabela, colunas);
    const auto leitor = DriverBanco::de(db).leitorTabela(db, tabela, colunas);
    SomaTabela soma;
    QByteArray linha;
    // One buffer is cleared and reused for every row rather than allocated per row.
    while (leitor->proxima()) {
        linha.clear();
        leitor->acrescentarCanonico(linha);
        soma.linha(linha);
    }
    return soma.resumo(tabela);
}

QList<ResumoTabela> CopiaEntreBancos::resumirTudo(const QSqlDatabase &db)
{
    QList<ResumoTabela> resumos;
    // One catalogue request covers every table; KELPA tables absent from `db` are simply not
    // summarised.
    for (const auto &[tabela, colunas] : tabelasKelpaDe(DriverBanco::de(db).colunasDasTabelas(db)))
        resumos << resumir(db, tabela, colunas);
    return resumos;
}

// `feitas` is the running count over all tables of one copy, advanced once per row. The returned
// sum is of the rows as read from the source; the target's sum is taken separately later.
ResumoTabela CopiaEntreBancos::copiarTabela(const QString &tabela, const QStringList &colunas, qint64 &feitas,
                                            qint64 total)
{
    // The source is asked first: a server then works on the answer while the target gets
    // ready for the rows.
    const auto leitor = DriverBanco::de(m_origem).leitorTabela(m_origem, tabela, colunas);
    const auto gravacao = DriverBanco::de(m_destino).gravacaoEmMassa(m_destino, tabela, colunas);
    SomaTabela soma;
    QByteArray linha;
    while (leitor->proxima()) {
        linha.clear();
        leitor->acrescentarCanonico(linha);
        soma.linha(linha);
        gravacao->linhaDe(*leitor);
        ++feitas;
    }
    // Called once, after the last row, so that whatever the writer still has to send for this
    // table is done before progress is reported.
    gravacao->concluir();
    // Told once the table is in, when the target is free again for whatever the caller
    // does meanwhile (a server takes a table's rows as one stream).
    if (m_progresso)
        m_progresso(tabela, feitas, total);
    return soma.resumo(tabela);
}

QList<ResumoTabela> CopiaEntreBancos::copiar()
{
    if (!m_origem.isOpen() || !m_destino.isOpen())
        throw ErroBanco(QStringLiteral("A base de dados de origem ou de destino não está aberta."));
    // One connection name is one Qt connection: emptying the "target" would then delete the very
    // rows being read.
    if (m_origem.connectionName() == m_destino.connectionName())
        throw ErroEntrada(QStringLiteral("A origem e o destino da cópia são a mesma base de dados; nada foi alterado."));
    const DriverBanco &driverOrigem = DriverBanco::de(m_origem);
    const DriverBanco &driverDestino = DriverBanco::de(m_destino);

    // This guard lives until `copiar` returns or throws, so its scope covers the catalogue, the
    // counts and every table read below.
    LeituraConsistente leitura(m_origem);
    // Columns and row counts of the source, before anything is written: the catalogue in
    // one statement and the counts in another, whatever the number of tables.
    const QList<std::pair<QString, QStringList>> tabelas = tabelasKelpaDe(driverOrigem.colunasDasTabelas(m_origem));
    // Refused before anything on the target is touched.
    if (tabelas.isEmpty())
        throw ErroEntrada(QStringLiteral("A origem não é uma base de dados do KELPA; nada foi copiado."));
    QStringList contagens;
    for (const auto &[tabela, colunas] : tabelas) {
        verificarColunas(tabela, colunas);
        // For tables A and B this builds `SELECT SUM(n) FROM (SELECT COUNT(*) AS n FROM A UNION
        // ALL SELECT COUNT(*) AS n FROM B) contagens`, one round trip whatever the count.
        contagens << QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(tabela);
    }
    // Only used for progress; it stays 0 when the query returns no row.
    qint64 total = 0;
    {
        Consulta conta(m_origem, QStringLiteral("SELECT SUM(n) FROM (%1) contagens").arg(contagens.join(QStringLiteral(" UNION ALL "))));
        if (conta.primeira())
            total = conta.valor(0).toLongLong();
    }

    // Not const: it is read again once the schema has been created.
    std::map<QString, QStringList> catalogoDestino = driverDestino.colunasDasTabelas(m_destino);
    const QList<std::pair<QString, QStringList>> existentes = tabelasKelpaDe(catalogoDestino);
    // No KELPA table but some other table: the first key in the map, alphabetically first in upper
    // case, names it in the error.
    if (existentes.isEmpty()) {
        // Another program's database is no place to create KELPA's tables in.
        if (!catalogoDestino.empty())
            throw ErroEntrada(QStringLiteral("O destino contém tabelas que não são do KELPA (%1); nada foi alterado.")
                                  .arg(catalogoDestino.begin()->first));
    } else if (!m_substituir) {
        // Tables A and B give `SELECT 1 WHERE EXISTS (SELECT 1 FROM A) OR EXISTS (SELECT 1 FROM
        // B)`, which returns a row only when some KELPA table holds data. KELPA tables that are
        // present but all empty are written into without replacement.
        QStringList ocupadas;
        for (const auto &[tabela, colunas] : existentes)
            ocupadas << QStringLiteral("EXISTS (SELECT 1 FROM %1)").arg(tabela);
        Consulta ocupado(m_destino, QStringLiteral("SELECT 1 WHERE %1").arg(ocupadas.join(QStringLiteral(" OR "))));
        if (ocupado.primeira())
            throw ErroEntrada(mensagemDestinoOcupado());
    }

    // The checks above only read; from here every write is inside this guard.
    Transacao transacao(m_destino);
    if (existentes.isEmpty()) {
        m_criacao(m_destino);
        PontoParada::passo("copia-esquema-criado");
        // Read again so that the tables just created are found by the column check below.
        catalogoDestino = driverDestino.colunasDasTabelas(m_destino);
    }
    // Taken after any creation; its order, reversed, drives the emptying below.
    const QList<std::pair<QString, QStringList>> destino = tabelasKelpaDe(catalogoDestino);
    // Each source table must exist in the target with every source column (case ignored). Extra
    // target columns are not checked here.
    for (const auto &[tabela, colunas] : tabelas) {
        const auto it = catalogoDestino.find(tabela.toUpper());
        if (it == catalogoDestino.end())
            throw ErroEntrada(QStringLiteral("O destino não tem a tabela %1 do KELPA; nada foi alterado.").arg(tabela));
        QSet<QString> doDestino;
        for (const QString &c : it->second)
            doDestino.insert(c.toUpper());
        for (const QString &c : colunas)
            if (!doDestino.contains(c.toUpper()))
                throw ErroEntrada(QStringLiteral("A tabela %1 do destino não tem a coluna %2 (base de outra versão do "
                                                 "KELPA?); nada foi alterado.")
                                      .arg(tabela, c));
    }
    // Emptied from the tables that refer to others back to those referred to (tables
    // just created are empty).
    if (!existentes.isEmpty()) {
        QStringList esvaziar;
        // All KELPA tables present in the target are emptied, even ones the source lacks, in a
        // single `executarComandos` call.
        for (auto it = destino.crbegin(); it != destino.crend(); ++it)
            esvaziar << QStringLiteral("DELETE FROM %1").arg(it->first);
        driverDestino.executarComandos(m_destino, esvaziar);
    }

    qint64 feitas = 0;
    if (m_progresso)
        m_progresso(QString(), 0, total);
    QList<ResumoTabela> resumos;
    // Source order is schema order, so referenced tables are filled before those that refer to
    // them.
    for (const auto &[tabela, colunas] : tabelas) {
        resumos << copiarTabela(tabela, colunas, feitas, total);
        PontoParada::passo("copia-tabela");
    }

    driverDestino.acertarContadores(m_destino);

    // Read back inside the transaction: what the target would keep must be what the
    // source holds, value for value, before it is committed.
    for (qsizetype i = 0; i < resumos.size(); ++i) {
        const ResumoTabela &r = resumos.at(i);
        // The source's columns are passed so extra target columns stay out of the canonical rows.
        // `i` matches `tabelas` because `copiarTabela` appended exactly one summary per table, in
        // that order.
        const ResumoTabela gravado = resumir(m_destino, r.tabela, tabelas.at(i).second);
        // The count is compared first, so its message can give both numbers.
        if (gravado.linhas != r.linhas)
            throw ErroBanco(QStringLiteral("A cópia da tabela %1 não confere com a origem (%2 linhas na origem, %3 no "
                                           "destino); nada foi alterado no destino.")
                                .arg(r.tabela)
                                .arg(r.linhas)
                                .arg(gravado.linhas));
        if (gravado.soma != r.soma)
            throw ErroBanco(QStringLiteral("A cópia da tabela %1 não confere com a origem (os valores diferem); nada "
                                           "foi alterado no destino.")
                                .arg(r.tabela));
    }
    // Reached only when every table matched; any exception above leaves the guard unconfirmed.
    transacao.confirmar();
    return resumos;
}

void gravarBancoEmArquivo(const QSqlDatabase &db, const QString &arquivo)
{
    // Never written over an existing file.
    if (QFileInfo::exists(arquivo))
        throw ErroBanco(QStringLiteral("Já existe uma base de dados em %1.").arg(arquivo));
    // True means the driver wrote the whole file itself and no table copy is needed.
    if (DriverBanco::de(db).gravarEmArquivo(db, arquivo))
        return;
    try {
        // `novo` is a local of the try block, so its connection ends before the handler runs and
        // the file and its journal are removed after it is closed.
        auto novo = ConexaoBanco::abrirCriando(arquivo);
        CopiaEntreBancos(db, novo->db()).copiar();
    } catch (...) {
        QFile::remove(arquivo);
        QFile::remove(arquivo + QStringLiteral("-journal"));
        throw;
    }
}

} // namespace kelpa
