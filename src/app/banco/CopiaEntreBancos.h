#pragma once

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace kelpa {

// Row count and checksum of one table, the same whichever engine holds it: each row
// is written in a canonical text (numbers as numbers, whole ones as integers and the
// others in one fixed format; text as UTF-8; NULL apart from the empty text), hashed,
// and the table's checksum is taken over those hashes in sorted order, so that it does
// not depend on the order an engine returns the rows in nor on how it collates text.
struct ResumoTabela {
    QString tabela;
    qint64 linhas = 0;
    QByteArray soma; // SHA-256

    bool operator==(const ResumoTabela &o) const { return linhas == o.linhas && soma == o.soma; }
};

// Copies every KELPA table of an open store into another one (another file, or a
// database server), so that an office can move its data between stores. Everything
// written to the target goes in one transaction: the target ends up either with the
// whole copy, checked table by table against the source, or exactly as it was.
class CopiaEntreBancos
{
public:
    // (table being copied, rows copied so far, rows to copy in all)
    using Progresso = std::function<void(const QString &tabela, qint64 feitas, qint64 total)>;
    using CriacaoEsquema = std::function<void(const QSqlDatabase &)>;

    CopiaEntreBancos(const QSqlDatabase &origem, const QSqlDatabase &destino);

    // A target that already holds KELPA rows is refused unless it is to be replaced;
    // then its KELPA tables are emptied in the copy's own transaction.
    void setSubstituir(bool substituir) { m_substituir = substituir; }
    void setProgresso(Progresso progresso) { m_progresso = std::move(progresso); }
    // How an empty target gets KELPA's tables. By default, from the schema kept in the
    // program (without its starting rows: the copy brings its own).
    void setCriacaoEsquema(CriacaoEsquema criacao) { m_criacao = std::move(criacao); }

    // Copies, checks and commits; returns the tables copied with their summaries.
    // Throws ErroEntrada when the target holds KELPA data and is not to be replaced,
    // or holds tables of a KELPA database that lacks columns of the source's; ErroBanco
    // when a statement fails or the copy does not match the source (nothing written).
    QList<ResumoTabela> copiar();

    // KELPA's tables, as the program's schema names them, in an order where a table
    // comes after the tables it refers to.
    static QStringList tabelasKelpa();
    // The KELPA tables present in `db` (named as `tabelasKelpa()` names them).
    static QStringList tabelasPresentes(const QSqlDatabase &db);
    // Summary of `tabela` in `db` over `colunas` (all of its columns when empty).
    static ResumoTabela resumir(const QSqlDatabase &db, const QString &tabela, const QStringList &colunas = {});
    // The summaries of every KELPA table present in `db`.
    static QList<ResumoTabela> resumirTudo(const QSqlDatabase &db);

    static QString mensagemDestinoOcupado()
    {
        return QStringLiteral("O destino já contém uma base de dados do KELPA; nada foi alterado. "
                              "Confirme a substituição para apagar os dados que ele contém.");
    }

    // The canonical text of one value, as the checksum reads it.
    static void acrescentarCanonico(QByteArray &saida, const QVariant &valor);

private:
    ResumoTabela copiarTabela(const QString &tabela, const QStringList &colunas, qint64 &feitas, qint64 total);

    QSqlDatabase m_origem;
    QSqlDatabase m_destino;
    bool m_substituir = false;
    Progresso m_progresso;
    CriacaoEsquema m_criacao;
};

// A whole KELPA database as one new SQLite file, taken from a consistent view of the
// store open on `db`: what a backup compresses. `arquivo` must not exist and belongs
// in a temporary place of the caller's: it is complete only when this returns.
void gravarBancoEmArquivo(const QSqlDatabase &db, const QString &arquivo);

} // namespace kelpa
