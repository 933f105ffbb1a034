/*
 * Engine-independent part of the schema changes: the guarded operations that test before they
 * change anything, table creation, and the text of constraint clauses, all built on the
 * engine-specific virtual methods. Every statement goes through enviar, which records it in
 * m_comandos and then executes it on m_db. Names pass through identificador and type words through
 * the engine's declaracaoTipo before they are put into SQL.
 */
#include "AlteracaoEsquema.h"

#include "app/banco/Consulta.h"
#include "app/banco/DriverBanco.h"
#include "app/banco/ErroBanco.h"


namespace kelpa {

QString AlteracaoEsquema::mensagemTipoDesconhecido()
{
    return QStringLiteral("Caro desenvolvedor, defina o parâmetro do tipo do campo a ser criado como "
                          "TEXTO, REAL, INTEIRO ou DATA.");
}

bool AlteracaoEsquema::AdicionaColuna(const QString &coluna, const QString &tabela, const QString &tipo, int tamanho)
{
    // Returns false without touching the database when the column is already there, so repeating
    // an upgrade changes nothing.
    if (ColunaExiste(coluna, tabela))
        return false;
    CriaColuna(coluna, tabela, tipo, tamanho);
    return true;
}

bool AlteracaoEsquema::ConverteParaFloat(const QString &coluna, const QString &tabela)
{
    // Same guard for the type: a column that is already a float is left alone and false is
    // returned.
    if (ColunaEhFloat(coluna, tabela))
        return false;
    AlteraParaFloat(coluna, tabela);
    return true;
}

bool AlteracaoEsquema::garanteTabela(const QString &tabela, const QList<DefinicaoColuna> &colunas)
{
    // A missing table is created with every column at once. An existing one only gets the columns
    // it lacks, one AdicionaColuna call each, and the columns it already has keep their current
    // type.
    if (!TabelaExiste(tabela)) {
        CriaTabela(tabela, colunas);
        return true;
    }
    for (const DefinicaoColuna &c : colunas)
        AdicionaColuna(c.nome, tabela, c.tipo, c.tamanho);
    return false;
}

void AlteracaoEsquema::enviar(const QString &sql)
{
    // The statement is appended before it runs, so comandosEnviados keeps it even when executing
    // it throws.
    m_comandos << sql;
    executarSql(m_db, sql);
}

void AlteracaoEsquema::CriaTabela(const QString &tabela, const QList<DefinicaoColuna> &colunas)
{
    // The check's result is discarded: once it has passed, the table name goes into the statement
    // as given.
    identificador(tabela);
    // An empty column list throws before anything is sent.
    if (colunas.isEmpty())
        throw ErroBanco(QStringLiteral("A tabela %1 precisa de ao menos uma coluna.").arg(tabela));
    QStringList definicoes;
    for (const DefinicaoColuna &c : colunas) {
        // The type is checked first: a refused word must not reach the database.
        const QString declarado = declaracaoTipo(c.tipo, c.tamanho);
        definicoes << identificador(c.nome) + u' ' + declarado;
    }
    enviar(QStringLiteral("CREATE TABLE %1 (%2)").arg(tabela, definicoes.join(QStringLiteral(", "))));
}

void AlteracaoEsquema::AlteraParaFloat(const QString &coluna, const QString &tabela)
{
    AlteraTipoColuna(coluna, tabela, QStringLiteral("REAL"));
}

QString AlteracaoEsquema::definicaoRestricao(const QString &tabela, const QString &tipo, const QString &nome,
                                             const QString &tabelaReferida, const QStringList &colunasReferidas,
                                             const QStringList &colunas, bool &primaria)
{
    // Normalizing spacing and case lets the callers' two-space form match; for example "primary
    // key" becomes "PRIMARY KEY". Any other kind throws.
    const QString tipoNormalizado = tipo.simplified().toUpper();
    primaria = tipoNormalizado == QLatin1String("PRIMARY KEY");
    if (!primaria && tipoNormalizado != QLatin1String("FOREIGN KEY"))
        throw ErroBanco(QStringLiteral("Tipo de restrição desconhecido: %1").arg(tipo));
    identificador(tabela);
    identificador(nome);
    for (const QString &c : colunas)
        identificador(c);
    // JuntaLista throws on an empty column list here. Example: nome fk_x on columns a, b referring
    // to t (c, d) yields "CONSTRAINT fk_x FOREIGN KEY (a, b) REFERENCES t (c, d)".
    QString texto = QStringLiteral("CONSTRAINT %1 %2 (%3)")
                        .arg(nome, primaria ? QStringLiteral("PRIMARY KEY") : QStringLiteral("FOREIGN KEY"),
                             JuntaLista(colunas));
    if (primaria)
        return texto;
    identificador(tabelaReferida);
    for (const QString &c : colunasReferidas)
        identificador(c);
    const QString referidas = JuntaLista(colunasReferidas);
    // The columns pair up one to one, so two columns against one referred column throws.
    if (colunasReferidas.size() != colunas.size())
        throw ErroBanco(QStringLiteral("A restrição %1 liga %2 colunas a %3.").arg(nome).arg(colunas.size()).arg(colunasReferidas.size()));
    // The referred table must already exist, as the engine's TabelaExiste sees it.
    if (!TabelaExiste(tabelaReferida))
        throw ErroBanco(QStringLiteral("A tabela %1, referida pela restrição %2, não existe.").arg(tabelaReferida, nome));
    return texto + QStringLiteral(" REFERENCES %1 (%2)").arg(tabelaReferida, referidas);
}

QString AlteracaoEsquema::JuntaLista(const QStringList &nomes)
{
    if (nomes.isEmpty())
        throw ErroBanco(QStringLiteral("A lista de colunas da restrição está vazia."));
    return nomes.join(QStringLiteral(", "));
}

QString AlteracaoEsquema::identificador(const QString &nome)
{
    return DriverBanco::identificador(nome);
}

} // namespace kelpa
