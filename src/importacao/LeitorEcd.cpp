/*
 * Reads an ECD file one line at a time through LeituraLinhas, splits each record on "|" and builds
 * the Balancete of one quarter. Leitura holds all the state. I050 records fill the chart of
 * accounts. Each I150 opens a period whose flags decide whether the I155 balances after it count
 * as the quarter's opening balances (the period starts on the quarter's first day) or its closing
 * balances (the period ends on its last day). Each I350 likewise decides whether the I355
 * pre-closing results after it count. Records must come in order: an account's I050 before any
 * I155 or I355 naming it, and an I150 or I350 before its balances. Reading stops at record 9999.
 */
#include "LeitorEcd.h"

#include "ErroImportacao.h"
#include "LeituraLinhas.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>

namespace kelpa {

namespace {

using Campos = QVarLengthArray<QStringView, 16>;

// "|I155|a|b|" gives I155, a, b. False when the line is not a record.
bool separar(QStringView linha, Campos &campos)
{
    // The views point into the text of the line being read, so they must not be kept after the
    // next line is read.
    campos.clear();
    // The shortest record is "||", which gives one empty field.
    if (linha.size() < 2 || linha.front() != u'|' || linha.back() != u'|')
        return false;
    // Each "|" closes the field that began after the previous one, so "|A||B|" gives A, an empty
    // field, and B.
    qsizetype inicio = 1;
    for (qsizetype i = 1; i < linha.size(); ++i)
        if (linha.at(i) == u'|') {
            campos.append(linha.mid(inicio, i - inicio));
            inicio = i + 1;
        }
    return true;
}

// Maps COD_NAT "01" to 'A', "02" and "03" to 'P', and "04" to 'R'. Any other code, "05" for
// example, gives a null QChar, and the account is still kept, with no kind.
QChar naturezaDoCodigo(QStringView codNat)
{
    if (codNat == u"01")
        return u'A';
    if (codNat == u"02" || codNat == u"03")
        return u'P';
    if (codNat == u"04")
        return u'R';
    return {};
}

// An I050 account, keyed by its trimmed code in m_plano. linha is the I050's line number; it is
// named in the duplicate message and copied into the ContaBalancete.
struct ContaPlano {
    QString descricao;
    qint64 linha = 0;
    QChar natureza;
    bool analitica = false;
};

// Sums for one analytic account, added over its cost centres. temResultado records that some I355
// counted, because a result that sums to zero could not otherwise be told from one that is absent.
struct Saldos {
    Moeda final;
    Moeda inicial;
    Moeda resultado;
    bool temResultado = false;
};

// One object reads one file once. The constructor opens the file, and ler() walks it to the end.
class Leitura
{
public:
    // LeituraLinhas opens the file and throws ErroImportacao when it cannot. m_fim is the date
    // that I150 end dates and I350 dates are compared with.
    Leitura(const QString &arquivo, const QDate &trimestre)
        : m_linhas(arquivo, QStringConverter::Latin1, LeitorEcd::LimiteLinha)
        , m_inicio(trimestre)
        , m_fim(FimDoTrimestre(trimestre))
    {
    }

    Balancete ler()
    {
        Campos campos;
        while (m_linhas.proxima()) {
            // A line over the limit ends the reading with an error at its number, not with a
            // truncated record.
            if (m_linhas.longaDemais())
                erro(QStringLiteral("linha longa demais (mais de %1 caracteres).").arg(m_linhas.limite()));
            const QStringView linha(m_linhas.linha());
            // This check runs before blank lines are skipped, so a file whose first line is blank
            // is rejected as not being an ECD.
            if (m_linhas.numero() == 1) {
                if (!separar(linha, campos) || campos.size() < 2 || campos.at(0) != u"0000" || campos.at(1) != u"LECD")
                    erro(QStringLiteral("o arquivo não é uma Escrituração Contábil Digital (ECD): a primeira linha "
                                        "deve ser o registro 0000 com \"LECD\"."));
                continue;
            }
            if (linha.trimmed().isEmpty())
                continue;
            if (!separar(linha, campos) || campos.isEmpty())
                erro(QStringLiteral("a linha não é um registro da ECD (campos entre \"|\")."));
            // Record types not tested below are skipped without further checks.
            const QStringView reg = campos.at(0);
            if (reg == u"I050")
                contaDoPlano(campos);
            else if (reg == u"I150")
                periodo(campos);
            else if (reg == u"I155")
                saldoDoPeriodo(campos);
            else if (reg == u"I350")
                dataDoResultado(campos);
            else if (reg == u"I355")
                saldoAntesDoEncerramento(campos);
            else if (reg == u"9999")
                break;
        }
        // Zero means not a single line was read.
        if (m_linhas.numero() == 0)
            throw ErroImportacao(0, QStringLiteral("O arquivo está vazio."));
        // Both ends must be found, in one I150 or in two. The message names the end that is
        // missing. When both are missing it names the quarter's last day. For example, monthly
        // periods where the last month is absent give "nenhum registro I150 termina em" with
        // m_fim.
        if (!m_achouFim || !m_achouInicio)
            throw ErroImportacao(m_linhas.numero(),
                                 QStringLiteral("o arquivo termina sem o período do trimestre: nenhum registro I150 %1 %2.")
                                     .arg(m_achouFim ? QStringLiteral("começa em") : QStringLiteral("termina em"),
                                          (m_achouFim ? m_inicio : m_fim).toString(QStringLiteral("dd/MM/yyyy"))));
        return balancete();
    }

private:
    // Throws at the current line. [[noreturn]] lets valor() end on a call to erro() without a
    // return.
    [[noreturn]] void erro(const QString &mensagem) const { throw ErroImportacao(m_linhas.numero(), mensagem); }

    // quantos counts the record's name as well, so the message takes one off both sides. An I150
    // with one date reports "1 campos; são esperados 2". Extra trailing fields are accepted.
    void exigirCampos(const Campos &campos, int quantos) const
    {
        if (campos.size() < quantos)
            erro(QStringLiteral("o registro %1 tem %2 campos; são esperados %3.")
                     .arg(campos.at(0).toString())
                     .arg(campos.size() - 1)
                     .arg(quantos - 1));
    }

    // The text must be exactly eight digits in day, month, year order and must form a real
    // calendar day. Otherwise the line is rejected.
    QDate data(QStringView texto) const
    {
        const QDate d = QDate::fromString(texto.toString(), QStringLiteral("ddMMyyyy"));
        if (!d.isValid())
            erro(QStringLiteral("data inválida \"%1\" (esperado DDMMAAAA).").arg(texto.toString()));
        return d;
    }

    // An empty amount counts as zero. Amounts are read with ',' as the decimal mark and must not
    // be negative. The sign comes only from the indicator: an amount v with "D" gives v, and with
    // "C" gives -v.
    Moeda valor(QStringView texto, QStringView indicador) const
    {
        const std::optional<Moeda> v = texto.isEmpty() ? std::optional<Moeda>(Moeda()) : LerValorArquivo(texto, u',', false);
        if (!v || v->negativo())
            erro(QStringLiteral("valor inválido \"%1\".").arg(texto.toString()));
        if (indicador == u"D")
            return *v;
        if (indicador == u"C")
            return -*v;
        // An empty indicator is accepted only for a zero amount, such as an empty field with an
        // empty indicator.
        if (indicador.isEmpty() && v->zero())
            return *v;
        erro(QStringLiteral("indicador de débito ou crédito inválido \"%1\" (esperado D ou C).").arg(indicador.toString()));
    }

    // Only accounts whose I050 came earlier in the file can be found. The returned reference is
    // used before m_plano changes again.
    const ContaPlano &conta(QStringView codigo) const
    {
        const auto it = m_plano.constFind(codigo.toString());
        if (it == m_plano.cend())
            erro(QStringLiteral("a conta %1 não consta do plano de contas do arquivo (registro I050).").arg(codigo.toString()));
        return it.value();
    }

    // The key joins account and cost centre, so one account under two cost centres passes here,
    // and its amounts are summed later. The caller's set is cleared at each I150 or I350, so a
    // repeat is only an error within one period.
    void repetida(QSet<QString> &vistas, QStringView codigo, QStringView centroCusto) const
    {
        const QString chave = codigo.toString() + u'|' + centroCusto.toString();
        if (vistas.contains(chave))
            erro(QStringLiteral("a conta %1%2 aparece mais de uma vez no mesmo período.")
                     .arg(codigo.toString(),
                          centroCusto.isEmpty() ? QString() : QStringLiteral(" (centro de custo %1)").arg(centroCusto.toString())));
        vistas.insert(chave);
    }

    // |I050|DT_ALT|COD_NAT|IND_CTA|NIVEL|COD_CTA|COD_CTA_SUP|CTA|
    void contaDoPlano(const Campos &campos)
    {
        // Eight fields: the record name plus DT_ALT through CTA.
        exigirCampos(campos, 8);
        const QString codigo = campos.at(5).trimmed().toString();
        if (codigo.isEmpty())
            erro(QStringLiteral("conta sem código no registro I050."));
        if (m_plano.contains(codigo))
            erro(QStringLiteral("a conta %1 aparece duas vezes no plano de contas (registro I050; a primeira na linha %2).")
                     .arg(codigo)
                     .arg(m_plano.value(codigo).linha));
        // Only 'A' accounts receive balances. 'S' accounts are kept in the chart so that I155 and
        // I355 naming them still pass the lookup.
        const QStringView indicador = campos.at(3);
        if (indicador != u"S" && indicador != u"A")
            erro(QStringLiteral("indicador de conta inválido \"%1\" (esperado S ou A).").arg(indicador.toString()));
        ContaPlano c;
        c.descricao = campos.at(7).trimmed().toString();
        c.linha = m_linhas.numero();
        c.natureza = naturezaDoCodigo(campos.at(2));
        c.analitica = indicador == u"A";
        m_plano.insert(codigo, c);
    }

    // |I150|DT_INI|DT_FIN|
    void periodo(const Campos &campos)
    {
        // A period's flags replace those of the one before. m_achouInicio and m_achouFim only ever
        // turn on. For a quarter kept in monthly periods, the first month's I150 starts on
        // m_inicio and supplies the opening balances. The third month's ends on m_fim and supplies
        // the closing ones. One quarterly I150 sets both flags.
        exigirCampos(campos, 3);
        const QDate ini = data(campos.at(1));
        const QDate fim = data(campos.at(2));
        if (fim < ini)
            erro(QStringLiteral("o período termina antes de começar."));
        m_emPeriodo = true;
        m_periodoInicio = ini == m_inicio;
        m_periodoFim = fim == m_fim;
        m_achouInicio = m_achouInicio || m_periodoInicio;
        m_achouFim = m_achouFim || m_periodoFim;
        m_vistasPeriodo.clear();
    }

    // |I155|COD_CTA|COD_CCUS|VL_SLD_INI|IND_DC_INI|VL_DEB|VL_CRED|VL_SLD_FIN|IND_DC_FIN|
    void saldoDoPeriodo(const Campos &campos)
    {
        // Checked before the field count, so an I155 with no I150 before it is reported as such.
        if (!m_emPeriodo)
            erro(QStringLiteral("registro I155 fora de um período (falta o registro I150 antes dele)."));
        exigirCampos(campos, 9);
        // The account lookup comes before the repeat check, so an unknown account is reported
        // first.
        const QStringView codigo = campos.at(1).trimmed();
        const ContaPlano &c = conta(codigo);
        repetida(m_vistasPeriodo, codigo, campos.at(2));
        // Every I155 is validated, including those of periods and accounts that end up not
        // counted.
        const Moeda inicial = valor(campos.at(3), campos.at(4));
        const Moeda final = valor(campos.at(7), campos.at(8));
        // Debits and credits are checked as amounts, though only the balances are used.
        valor(campos.at(5), u"D");
        valor(campos.at(6), u"D");
        // Synthetic accounts, and periods that touch neither end of the quarter, stop here after
        // validation.
        if (!c.analitica || (!m_periodoInicio && !m_periodoFim))
            return;
        // operator[] creates a zeroed entry on first use. A period that only starts the quarter
        // adds the opening balance and leaves the closing one untouched until a period ending on
        // m_fim adds it.
        Saldos &s = m_saldos[codigo.toString()];
        if (m_periodoInicio)
            s.inicial += inicial;
        if (m_periodoFim)
            s.final += final;
    }

    // |I350|DT_RES|
    void dataDoResultado(const Campos &campos)
    {
        // Each I350 opens a new group, and only a group dated on the quarter's last day counts.
        // The date is validated either way.
        exigirCampos(campos, 2);
        m_emResultado = true;
        m_resultadoDoFim = data(campos.at(1)) == m_fim;
        m_vistasResultado.clear();
    }

    // |I355|COD_CTA|COD_CCUS|VL_CTA|IND_DC|
    void saldoAntesDoEncerramento(const Campos &campos)
    {
        // Checked before the field count, so an I355 with no I350 before it is reported as such.
        if (!m_emResultado)
            erro(QStringLiteral("registro I355 sem o registro I350 antes dele."));
        exigirCampos(campos, 5);
        const QStringView codigo = campos.at(1).trimmed();
        const ContaPlano &c = conta(codigo);
        repetida(m_vistasResultado, codigo, campos.at(2));
        const Moeda v = valor(campos.at(3), campos.at(4));
        // Synthetic accounts, and groups dated on any other day, are validated but not counted.
        if (!c.analitica || !m_resultadoDoFim)
            return;
        Saldos &s = m_saldos[codigo.toString()];
        // Sums the accounts' cost centres. temResultado turns on even when the sum is zero.
        s.resultado += v;
        s.temResultado = true;
    }

    // Every key of m_saldos was found in m_plano through conta() before being added, so the lookup
    // below always finds its account.
    Balancete balancete() const
    {
        Balancete b;
        b.inicio = m_inicio;
        b.fim = m_fim;
        b.contas.reserve(m_saldos.size());
        for (auto it = m_saldos.cbegin(); it != m_saldos.cend(); ++it) {
            const ContaPlano &p = m_plano[it.key()];
            ContaBalancete c;
            c.codigo = it.key();
            c.descricao = p.descricao;
            c.linha = p.linha;
            c.natureza = p.natureza;
            c.saldoFinal = it->final;
            c.saldoInicial = it->inicial;
            // Without closing entries on the quarter's last day the balance before
            // them is the balance itself.
            c.resultadoFinal = it->temResultado ? it->resultado : it->final;
            b.contas.append(c);
        }
        // QHash order is arbitrary, so accounts are sorted by their code as text. "10" therefore
        // comes before "2".
        std::sort(b.contas.begin(), b.contas.end(),
                  [](const ContaBalancete &a, const ContaBalancete &c) { return a.codigo < c.codigo; });
        return b;
    }

    LeituraLinhas m_linhas;
    QDate m_inicio;
    QDate m_fim;
    QHash<QString, ContaPlano> m_plano;
    QHash<QString, Saldos> m_saldos;
    QSet<QString> m_vistasPeriodo;
    QSet<QString> m_vistasResultado;
    // Stays false until the first I150, which is what rejects an I155 coming before any period.
    bool m_emPeriodo = false;
    bool m_periodoInicio = false;
    bool m_periodoFim = false;
    bool m_achouInicio = false;
    bool m_achouFim = false;
    // Same role for the first I350 and its I355 records.
    bool m_emResultado = false;
    bool m_resultadoDoFim = false;
};

} // namespace

Balancete LeitorEcd::ler(const QString &arquivo, const QDate &trimestre)
{
    // Opening the file happens in Leitura's constructor, so a file that cannot be opened throws
    // ErroImportacao from here.
    Leitura leitura(arquivo, trimestre);
    return leitura.ler();
}

// Never throws. A file that cannot be opened, or one that starts any other way, gives false.
bool LeitorEcd::pareceEcd(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Reads at most 12 bytes and compares them with the 11-byte prefix of a record 0000 whose
    // second field is "LECD".
    return f.read(12).startsWith(QByteArrayLiteral("|0000|LECD|"));
}

} // namespace kelpa
