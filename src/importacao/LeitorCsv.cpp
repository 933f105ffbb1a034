/*
 * Reads a trial balance from a delimited text file according to OpcoesCsv. The options can be
 * validated, saved as a short key=value text, and restored. The detection helpers guess the
 * encoding and the field separator for the options dialog. ler parses each line into an account,
 * rejecting any malformed line with its line number. It then sorts the accounts by stripped code
 * and drops the totals, keeping only the analytic accounts.
 */
#include "LeitorCsv.h"

#include "ErroImportacao.h"
#include "LeituraLinhas.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>

namespace kelpa {

QString OpcoesCsv::problema() const
{
    // Checks that the separators are allowed and distinct, and that a code column and a way to get
    // the balance were both chosen. An empty result means the options are usable.
    if (separador != u';' && separador != u',')
        return QStringLiteral("O separador deve ser \";\" ou \",\".");
    if (decimal != u',' && decimal != u'.')
        return QStringLiteral("O separador decimal deve ser \",\" ou \".\".");
    if (separador == decimal)
        return QStringLiteral("O separador de campos e o decimal não podem ser iguais.");
    if (colunaCodigo < 0)
        return QStringLiteral("Escolha a coluna do código da conta.");
    if (colunaSaldo < 0 && (colunaDebito < 0 || colunaCredito < 0))
        return QStringLiteral("Escolha a coluna do saldo final, ou as colunas de débito e de crédito.");
    return {};
}

QString OpcoesCsv::paraTexto() const
{
    // The separators are written as letter codes ("pv", "v", "p") because ";" also separates the
    // pairs. Column numbers are written as stored, including -1 for an unused column.
    return QStringLiteral("sep=%1;dec=%2;cab=%3;utf8=%4;cod=%5;desc=%6;saldo=%7;deb=%8;cred=%9;dc=%10")
        .arg(separador == u';' ? QStringLiteral("pv") : QStringLiteral("v"))
        .arg(decimal == u',' ? QStringLiteral("v") : QStringLiteral("p"))
        .arg(cabecalho ? 1 : 0)
        .arg(utf8 ? 1 : 0)
        .arg(colunaCodigo)
        .arg(colunaDescricao)
        .arg(colunaSaldo)
        .arg(colunaDebito)
        .arg(colunaCredito)
        .arg(colunaIndicador);
}

OpcoesCsv OpcoesCsv::deTexto(const QString &texto)
{
    OpcoesCsv o;
    // Keys that are unknown or missing keep the defaults of a new OpcoesCsv, and everything after
    // the first "=" is the value.
    const QStringList partes = texto.split(u';', Qt::SkipEmptyParts);
    for (const QString &parte : partes) {
        const QString chave = parte.section(u'=', 0, 0);
        const QString valor = parte.section(u'=', 1);
        bool ok = false;
        const int n = valor.toInt(&ok);
        // Any value other than "v" means ";". Likewise, any "cab" value other than "0" turns the
        // header on, and only "1" turns UTF-8 on.
        if (chave == QLatin1String("sep"))
            o.separador = valor == QLatin1String("v") ? u',' : u';';
        else if (chave == QLatin1String("dec"))
            o.decimal = valor == QLatin1String("p") ? u'.' : u',';
        else if (chave == QLatin1String("cab"))
            o.cabecalho = valor != QLatin1String("0");
        else if (chave == QLatin1String("utf8"))
            o.utf8 = valor == QLatin1String("1");
        else if (ok && n >= -1 && n < 100) {
            if (chave == QLatin1String("cod"))
                o.colunaCodigo = n;
            else if (chave == QLatin1String("desc"))
                o.colunaDescricao = n;
            else if (chave == QLatin1String("saldo"))
                o.colunaSaldo = n;
            else if (chave == QLatin1String("deb"))
                o.colunaDebito = n;
            else if (chave == QLatin1String("cred"))
                o.colunaCredito = n;
            else if (chave == QLatin1String("dc"))
                o.colunaIndicador = n;
        }
    }
    return o;
}

// Splits one line into fields, trimming each one. Quotes group text that contains the separator
// and are dropped, and a doubled quote inside quotes stands for one quote. Example with ";":
// a;"b;c";"d""e" gives a, b;c and d"e. The result always has at least one field.
QStringList LeitorCsv::campos(const QString &linha, QChar separador)
{
    QStringList r;
    QString atual;
    bool entreAspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha.at(i);
        if (entreAspas) {
            if (c == u'"') {
                if (i + 1 < linha.size() && linha.at(i + 1) == u'"') {
                    atual.append(u'"');
                    ++i;
                } else {
                    entreAspas = false;
                }
            } else {
                atual.append(c);
            }
        } else if (c == u'"') {
            entreAspas = true;
        } else if (c == separador) {
            // The trimming also removes spaces that were inside quotes at a field's edges.
            r.append(atual.trimmed());
            atual.clear();
        } else {
            atual.append(c);
        }
    }
    r.append(atual.trimmed());
    return r;
}

// Returns false when the file cannot be opened or the sample holds only ASCII, since Latin-1 reads
// such text the same way.
bool LeitorCsv::detectarUtf8(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Only the first 64 KiB are examined.
    QByteArray inicio = f.read(64 * 1024);
    if (inicio.startsWith("\xEF\xBB\xBF"))
        return true;
    // A multi-byte character cut at the end of the sample is not an error.
    while (!inicio.isEmpty() && (static_cast<unsigned char>(inicio.back()) & 0xC0) == 0x80)
        inicio.chop(1);
    // A lead byte left at the very end starts a character the sample cut off, so it is dropped as
    // well.
    if (!inicio.isEmpty() && static_cast<unsigned char>(inicio.back()) >= 0xC0)
        inicio.chop(1);
    const bool soAscii = std::all_of(inicio.cbegin(), inicio.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (soAscii)
        return false;
    // Decoded without state, so an invalid sequence anywhere in the sample is reported through
    // hasError.
    QStringDecoder decodificador(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString texto = decodificador.decode(inicio);
    return !decodificador.hasError();
}

QStringList LeitorCsv::primeirasLinhas(const QString &arquivo, bool utf8, int quantas)
{
    QStringList r;
    // Lines flagged by LeituraLinhas as too long are cut to their first 200 characters, so the
    // preview still shows them.
    LeituraLinhas linhas(arquivo, utf8 ? QStringConverter::Utf8 : QStringConverter::Latin1, LimiteLinha);
    while (r.size() < quantas && linhas.proxima())
        r.append(linhas.longaDemais() ? linhas.linha().left(200) : linhas.linha());
    return r;
}

QChar LeitorCsv::detectarSeparador(const QString &arquivo, bool utf8)
{
    QStringList linhas;
    try {
        linhas = primeirasLinhas(arquivo, utf8, 1);
    } catch (const ErroImportacao &) {
        // Only a guess for the dialog: reading the file says what is wrong with it.
    }
    if (linhas.isEmpty())
        return u';';
    // Counts both marks in the first line; a tie, or an unreadable or empty file, gives ";".
    return linhas.first().count(u',') > linhas.first().count(u';') ? u',' : u';';
}

Balancete LeitorCsv::ler(const QString &arquivo, const OpcoesCsv &opcoes, const QDate &trimestre)
{
    const QString problema = opcoes.problema();
    if (!problema.isEmpty())
        throw ErroImportacao(0, problema);
    LeituraLinhas linhas(arquivo, opcoes.utf8 ? QStringConverter::Utf8 : QStringConverter::Latin1, LimiteLinha);
    // The largest chosen column index; every data line must have more fields than this.
    const int maiorColuna = std::max({opcoes.colunaCodigo, opcoes.colunaDescricao, opcoes.colunaSaldo, opcoes.colunaDebito,
                                      opcoes.colunaCredito, opcoes.colunaIndicador});
    // Each error thrown here carries the number of the line being read.
    auto erro = [&](const QString &mensagem) { throw ErroImportacao(linhas.numero(), mensagem); };
    auto valor = [&](const QStringList &c, int coluna) {
        const QString texto = c.at(coluna);
        // An empty cell counts as zero. A non-empty cell must parse, with thousands grouping
        // allowed; the error gives the column counted from 1.
        if (texto.isEmpty())
            return Moeda();
        const std::optional<Moeda> v = LerValorArquivo(texto, opcoes.decimal);
        if (!v)
            erro(QStringLiteral("valor inválido \"%1\" na coluna %2.").arg(texto).arg(coluna + 1));
        return *v;
    };

    Balancete b;
    b.inicio = trimestre;
    b.fim = FimDoTrimestre(trimestre);
    QHash<QString, qint64> vistas;
    bool primeira = true;
    while (linhas.proxima()) {
        // Checked before the header skip, so an overlong header line is rejected too.
        if (linhas.longaDemais())
            erro(QStringLiteral("linha longa demais (mais de %1 caracteres).").arg(LimiteLinha));
        if (primeira) {
            primeira = false;
            // Only the very first line is skipped as a header, even if it is blank.
            if (opcoes.cabecalho)
                continue;
        }
        if (linhas.linha().trimmed().isEmpty())
            continue;
        const QStringList c = campos(linhas.linha(), opcoes.separador);
        if (c.size() <= maiorColuna)
            erro(QStringLiteral("a linha tem %1 colunas; a escolha pede %2.").arg(c.size()).arg(maiorColuna + 1));
        const QString codigo = c.at(opcoes.colunaCodigo);
        if (codigo.isEmpty())
            erro(QStringLiteral("conta sem código."));
        // Duplicates are found by the code exactly as written, so "1.1" and "11" are not caught
        // here.
        if (vistas.contains(codigo))
            erro(QStringLiteral("a conta %1 aparece duas vezes (a primeira na linha %2).").arg(codigo).arg(vistas.value(codigo)));
        vistas.insert(codigo, linhas.numero());

        Moeda saldo;
        if (opcoes.porDebitoECredito()) {
            // Example: a debit of 100 and a credit of 30 give 70. Signs written in the cells are
            // ignored.
            saldo = valor(c, opcoes.colunaDebito).absoluto() - valor(c, opcoes.colunaCredito).absoluto();
        } else {
            saldo = valor(c, opcoes.colunaSaldo);
            if (opcoes.colunaIndicador >= 0) {
                // The indicator is uppercased, so "c" works. A blank indicator is allowed only on
                // a zero balance.
                const QString dc = c.at(opcoes.colunaIndicador).toUpper();
                if (dc == QLatin1String("C"))
                    saldo = -saldo.absoluto();
                else if (dc == QLatin1String("D"))
                    saldo = saldo.absoluto();
                else if (!(dc.isEmpty() && saldo.zero()))
                    erro(QStringLiteral("indicador de débito ou crédito inválido \"%1\" (esperado D ou C).").arg(dc));
            }
        }
        ContaBalancete conta;
        conta.codigo = codigo;
        conta.descricao = opcoes.colunaDescricao >= 0 ? c.at(opcoes.colunaDescricao) : QString();
        conta.linha = linhas.numero();
        conta.saldoFinal = saldo;
        // A CSV has no opening balance, so saldoInicial stays zero and the quarter's result equals
        // the final balance. The nature is left null.
        conta.resultadoFinal = saldo;
        b.contas.append(conta);
    }
    if (b.contas.isEmpty())
        throw ErroImportacao(linhas.numero(), QStringLiteral("o arquivo não traz nenhuma conta."));

    // A trial balance lists its totals too: an account whose code starts another's is one.
    std::sort(b.contas.begin(), b.contas.end(), [](const ContaBalancete &x, const ContaBalancete &y) {
        return CodigoSemPontuacao(x.codigo) < CodigoSemPontuacao(y.codigo);
    });
    QList<ContaBalancete> analiticas;
    analiticas.reserve(b.contas.size());
    for (qsizetype i = 0; i < b.contas.size(); ++i) {
        const QString codigo = CodigoSemPontuacao(b.contas.at(i).codigo);
        // After the sort, an account's extensions come right after it. Example: "1", "1.1" and
        // "1.1.01" keep only "1.1.01". Two codes that strip to the same key are both kept.
        const bool sintetica = i + 1 < b.contas.size() && CodigoSemPontuacao(b.contas.at(i + 1).codigo).startsWith(codigo)
                               && CodigoSemPontuacao(b.contas.at(i + 1).codigo) != codigo;
        if (!sintetica)
            analiticas.append(b.contas.at(i));
    }
    b.contas = analiticas;
    return b;
}

} // namespace kelpa
