#include "LeitorTabelaPostgres.h"

#include "Consulta.h"
#include "DriverBanco.h"
#include "DriverPostgres.h"
#include "ErroBanco.h"

#include <QDate>
#include <charconv>
#include <cstring>
#include <libpq-fe.h>

namespace kelpa {

namespace {

int valorHexa(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// COPY's text escapes undone: \b \f \n \r \t \v, \\ and any other character after a
// backslash as itself, \ooo in octal and \xhh in hexadecimal.
void desescapar(QByteArray &saida, QByteArrayView entrada)
{
    saida.clear();
    const qsizetype n = entrada.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = entrada[i];
        if (c != '\\' || i + 1 == n) {
            saida += c;
            continue;
        }
        const char e = entrada[++i];
        switch (e) {
        case 'b':
            saida += '\b';
            break;
        case 'f':
            saida += '\f';
            break;
        case 'n':
            saida += '\n';
            break;
        case 'r':
            saida += '\r';
            break;
        case 't':
            saida += '\t';
            break;
        case 'v':
            saida += '\v';
            break;
        case 'x': {
            int v = 0;
            int digitos = 0;
            while (digitos < 2 && i + 1 < n && valorHexa(entrada[i + 1]) >= 0) {
                v = v * 16 + valorHexa(entrada[++i]);
                ++digitos;
            }
            saida += digitos > 0 ? char(v) : 'x';
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                int v = e - '0';
                for (int digitos = 1; digitos < 3 && i + 1 < n && entrada[i + 1] >= '0' && entrada[i + 1] <= '7'; ++digitos)
                    v = v * 8 + (entrada[++i] - '0');
                saida += char(v);
            } else {
                saida += e;
            }
        }
    }
}

} // namespace

LeitorTabelaPostgres::LeitorTabelaPostgres(const QSqlDatabase &db, const QString &tabela, const QStringList &colunas)
    : LeitorTabela(colunas)
    , m_db(db)
    , m_tabela(DriverBanco::identificador(tabela))
    , m_conexao(DriverPostgres::conexaoLibpq(db))
{
    // One round trip: a query without rows tells the columns' types, then the stream.
    // (Table and columns were checked as plain identifiers.) Only sent here: the answer is
    // taken at the first row, so that the caller meanwhile waits for something else (the
    // target of a copy getting ready for the rows).
    const QString lista = colunas.join(QStringLiteral(", "));
    const QByteArray comando
        = QStringLiteral("SELECT %1 FROM %2 LIMIT 0;\nCOPY %2 (%1) TO STDOUT").arg(lista, m_tabela).toUtf8();
    if (PQsendQuery(m_conexao, comando.constData()) != 1)
        falhar(QString::fromUtf8(PQerrorMessage(m_conexao)));
    m_pendente = true;
    m_campos.resize(size_t(colunas.size()));
}

void LeitorTabelaPostgres::receber()
{
    m_pendente = false;
    QString detalhe;
    bool tipos = false;
    while (PGresult *r = PQgetResult(m_conexao)) {
        const ExecStatusType estado = PQresultStatus(r);
        if (estado == PGRES_TUPLES_OK && !tipos && PQnfields(r) == quantidadeColunas()) {
            tipos = true;
            for (int i = 0; i < PQnfields(r); ++i) {
                // pg_type.oid of the types a KELPA table has, and of the few others one might.
                switch (PQftype(r, i)) {
                case 20: // bigint
                case 21: // smallint
                case 23: // integer
                case 26: // oid
                    m_tipos << Tipo::Inteiro;
                    break;
                case 16:
                    m_tipos << Tipo::Booleano;
                    break;
                case 700:  // real
                case 701:  // double precision
                case 1700: // numeric
                    m_tipos << Tipo::Real;
                    break;
                case 1082:
                    m_tipos << Tipo::Data;
                    break;
                case 17:
                    m_tipos << Tipo::Bytes;
                    break;
                default: // text, and whatever else as the text the server writes
                    m_tipos << Tipo::Texto;
                }
            }
        } else if (estado == PGRES_COPY_OUT) {
            PQclear(r);
            m_copiando = true;
            if (tipos && detalhe.isEmpty())
                return;
            descartar();
            break;
        } else if (detalhe.isEmpty()) {
            detalhe = QString::fromUtf8(PQresultErrorMessage(r));
            if (detalhe.isEmpty())
                detalhe = QStringLiteral("resposta inesperada do servidor (%1)").arg(QString::fromLatin1(PQresStatus(estado)));
        }
        PQclear(r);
    }
    falhar(detalhe.isEmpty() ? QString::fromUtf8(PQerrorMessage(m_conexao)) : detalhe);
}

void LeitorTabelaPostgres::descartar()
{
    // Never throws: what is left of the answer is read and dropped (a stream cannot be
    // stopped half-way but by reading it), and the connection is ready again.
    for (;;) {
        if (m_copiando) {
            char *linha = nullptr;
            while (PQgetCopyData(m_conexao, &linha, 0) > 0)
                PQfreemem(linha);
            m_copiando = false;
        }
        PGresult *r = PQgetResult(m_conexao);
        if (!r)
            return;
        // (Still streaming after an error would hand back the stream's start again.)
        m_copiando = PQresultStatus(r) == PGRES_COPY_OUT;
        PQclear(r);
    }
}

LeitorTabelaPostgres::~LeitorTabelaPostgres()
{
    PQfreemem(m_linha);
    m_linha = nullptr;
    if (m_pendente || m_copiando)
        descartar();
}

void LeitorTabelaPostgres::falhar(const QString &detalhe)
{
    const QString mensagem = QStringLiteral("Não foi possível ler a tabela %1.").arg(m_tabela);
    // A connection gone in the middle says so: it is not a fault of the data.
    if (PQstatus(m_conexao) != CONNECTION_OK)
        throw ErroBanco(DriverBanco::mensagemConexaoPerdida(), mensagem + u'\n' + detalhe);
    throw ErroBanco(mensagem, detalhe);
}

void LeitorTabelaPostgres::encerrar()
{
    m_copiando = false;
    QString detalhe;
    while (PGresult *r = PQgetResult(m_conexao)) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK && detalhe.isEmpty())
            detalhe = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
    }
    if (!detalhe.isEmpty())
        falhar(detalhe);
}

bool LeitorTabelaPostgres::proxima()
{
    PQfreemem(m_linha);
    m_linha = nullptr;
    m_tamanho = 0;
    if (m_pendente)
        receber();
    if (!m_copiando)
        return false;
    const int tamanho = PQgetCopyData(m_conexao, &m_linha, 0);
    if (tamanho == -1) {
        encerrar();
        return false;
    }
    if (tamanho < 0) {
        const QString detalhe = QString::fromUtf8(PQerrorMessage(m_conexao));
        descartar();
        falhar(detalhe);
    }
    m_tamanho = tamanho;
    // Fields apart at every tab, the row ending in a line feed: a tab or a line feed in a
    // value comes escaped.
    const int fim = m_linha[tamanho - 1] == '\n' ? tamanho - 1 : tamanho;
    size_t campo = 0;
    int inicio = 0;
    bool escapado = false;
    for (int i = 0; i <= fim; ++i) {
        const char c = i < fim ? m_linha[i] : '\t';
        if (c == '\\') {
            escapado = true;
            ++i; // the escaped character is the value's, even a tab
            continue;
        }
        if (c != '\t')
            continue;
        if (campo >= m_campos.size())
            falhar(QStringLiteral("linha com mais campos que colunas"));
        m_campos[campo++] = {inicio, std::min(i, fim) - inicio, escapado};
        inicio = i + 1;
        escapado = false;
    }
    if (campo != m_campos.size())
        falhar(QStringLiteral("linha com %1 campos; esperados %2").arg(campo).arg(m_campos.size()));
    return true;
}

QByteArrayView LeitorTabelaPostgres::bruto(int coluna) const
{
    const Campo &c = m_campos[size_t(coluna)];
    return {m_linha + c.inicio, c.tamanho};
}

bool LeitorTabelaPostgres::nulo(int coluna) const
{
    const QByteArrayView b = bruto(coluna);
    return b.size() == 2 && b[0] == '\\' && b[1] == 'N';
}

QByteArrayView LeitorTabelaPostgres::texto(int coluna) const
{
    if (!m_campos[size_t(coluna)].escapado)
        return bruto(coluna);
    desescapar(m_desescapado, bruto(coluna));
    return m_desescapado;
}

void LeitorTabelaPostgres::acrescentarCanonico(QByteArray &saida) const
{
    for (int i = 0; i < int(m_campos.size()); ++i) {
        if (nulo(i)) {
            canonicoNulo(saida);
            continue;
        }
        switch (m_tipos.at(i)) {
        case Tipo::Inteiro:
            // The server writes an integer as its plain digits, as the canonical text does.
            canonicoInteiro(saida, bruto(i));
            break;
        case Tipo::Booleano:
            canonicoInteiro(saida, bruto(i) == QByteArrayView("t") ? QByteArrayView("1") : QByteArrayView("0"));
            break;
        case Tipo::Real: {
            double v = 0;
            std::from_chars(bruto(i).data(), bruto(i).data() + bruto(i).size(), v);
            canonicoReal(saida, v);
            break;
        }
        case Tipo::Data:
            // Qt's driver would give a date, written back as ISO text.
            if (bruto(i).size() == 10)
                canonicoTexto(saida, 't', bruto(i));
            else
                LeitorTabela::acrescentarCanonico(saida, QDate::fromString(QString::fromLatin1(bruto(i)), Qt::ISODate));
            break;
        case Tipo::Bytes:
            canonicoTexto(saida, 'b', valor(i).toByteArray());
            break;
        case Tipo::Texto:
            canonicoTexto(saida, 't', texto(i));
            break;
        }
    }
}

QVariant LeitorTabelaPostgres::valor(int coluna) const
{
    if (nulo(coluna))
        return {};
    const QByteArrayView b = bruto(coluna);
    switch (m_tipos.at(coluna)) {
    case Tipo::Inteiro: {
        qint64 v = 0;
        std::from_chars(b.data(), b.data() + b.size(), v);
        return v;
    }
    case Tipo::Booleano:
        return b == QByteArrayView("t");
    case Tipo::Real: {
        // The session writes a double in the shortest text that reads back to the same value.
        double v = 0;
        std::from_chars(b.data(), b.data() + b.size(), v);
        return v;
    }
    case Tipo::Data:
        // As the program stores dates: ISO text, which the session's DateStyle writes.
        if (b.size() == 10)
            return QString::fromLatin1(b);
        return Consulta::paraBanco(QDate::fromString(QString::fromLatin1(b), Qt::ISODate));
    case Tipo::Bytes: {
        const QByteArray escrito = texto(coluna).toByteArray();
        size_t tamanho = 0;
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(escrito.constData()), &tamanho);
        const QByteArray v = tamanho > 0 ? QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(tamanho)) : QByteArray("");
        PQfreemem(bytes);
        return v;
    }
    case Tipo::Texto:
        break;
    }
    // The empty text, never a null one (which a driver binds as a null).
    return b.isEmpty() ? QStringLiteral("") : QString::fromUtf8(texto(coluna));
}

} // namespace kelpa
