/*
 * Keeps Quadros 8 and 9 for one operator and quarter, chosen by LadoReceitaDespesa. There is one
 * header in QUADRORECEITASDESPESASUF (the single state, the transmission state) and one row per
 * state in RECEITASDESPESASUF with eight amount columns. carregar remembers the version, reads the
 * rows into m_linhas and takes an undo snapshot. informar, escolherUF, finalizar and desfazer each
 * check that version in their own transaction, write, accept the version and read again.
 * criarLinhasFaltantes adds missing state rows and the header, and static readers serve callers
 * without an instance.
 */
#include "ContraprestacoesLiquidas.h"

#include <algorithm>

#include "app/RegrasModalidade.h"
#include "quadros/cadastro/CadastroComplementar.h"

#include "MontagemEstrutura.h"
#include "app/Utilitarios.h"
#include "app/banco/Consulta.h"
#include "app/banco/Transacao.h"

namespace kelpa {

// This order fixes the index of valores and of Coluna: 0 to 3 are revenues, 4 to 7 expenses, each
// as médico pre, médico other, odonto pre, odonto other.
const std::array<QString, LinhaReceitaUF::Colunas> &LinhaReceitaUF::nomesColunas()
{
    static const std::array<QString, Colunas> nomes{
        QStringLiteral("VL_RECT_PRE"),           QStringLiteral("VL_RECT_OUTR"),
        QStringLiteral("VL_RECT_PRE_ODON"),      QStringLiteral("VL_RECT_OUTR_ODON"),
        QStringLiteral("VL_DESP_MEDC_PRE"),      QStringLiteral("VL_DESP_MEDC_OUTR"),
        QStringLiteral("VL_DESP_MEDC_PRE_ODON"), QStringLiteral("VL_DESP_MEDC_OUTR_ODON")};
    return nomes;
}

// NULL and zero both count as empty; a single nonzero amount makes the row non-empty.
bool LinhaReceitaUF::vazia() const
{
    for (const auto &v : valores)
        if (v && !v->zero())
            return false;
    return true;
}

namespace {

// Gives the columns in nomesColunas order, which linhaLida relies on when it reads by position.
QString colunasValores()
{
    QStringList nomes;
    for (const QString &nome : LinhaReceitaUF::nomesColunas())
        nomes << nome;
    return nomes.join(QStringLiteral(", "));
}

// The side picks the subject; the plan, modality and account list are filled in after it.
QString textoAntes2003(LadoReceitaDespesa lado, const QString &plano, const QString &modalidade, const QString &contas)
{
    return QStringLiteral("Total em reais, %1 provenientes de Planos %2 %3.\r\n"
                          "Corresponde às subdivisões %4 do Plano de Contas.\r\n"
                          "Utilize a vírgula como separador decimal.")
        .arg(lado == LadoReceitaDespesa::Receitas ? QStringLiteral("das Contraprestações Líquidas")
                                                  : QStringLiteral("dos Eventos Indenizáveis"),
             plano, modalidade, contas);
}

// The accounts each field's hint names, by the chart's era.
struct ContasDasDicas {
    QString medicoPre, medicoOutras, odontoPre, odontoOutras;
};

ContasDasDicas contasAntes2003(LadoReceitaDespesa lado)
{
    if (lado == LadoReceitaDespesa::Receitas)
        return {QStringLiteral("31111.1, 31131.1, (-)31151.1 e (-)31171.1"), QStringLiteral("31111.2, 31131.2, (-)31151.2 e (-)31171.2"),
                QStringLiteral("31112.1, 31141.1, (-)31161.1 e (-)31181.1"), QStringLiteral("31121.2, 31141.2, (-)31161.2 e (-)31181.2")};
    // Each '#' takes the suffix: "41111.#" with '1' becomes "41111.1".
    const auto lista = [](const QString &base, char sufixo) { return QString(base).replace(QLatin1Char('#'), QLatin1Char(sufixo)); };
    const QString medico = QStringLiteral("41111.# à 41117.#, 41132.#, (-)41211.# à (-)41217.#, (-)41231.# à (-)41237.#, "
                                          "(-)41311.# e (-)41312.#");
    const QString odonto = QStringLiteral("41121.# à 41127.#, 41141.#, (-)41221.# à (-)41227.#, (-)41241.# à (-)41247.#, "
                                          "(-)41321.# e (-)41322.#");
    // The same médico and odonto patterns, with suffix 1 for pre-paid and 2 for the other
    // modalities.
    return {lista(medico, '1'), lista(medico, '2'), lista(odonto, '1'), lista(odonto, '2')};
}

ContasDasDicas contasRdc38(LadoReceitaDespesa lado)
{
    if (lado == LadoReceitaDespesa::Receitas)
        return {QStringLiteral("311111, 311311, 311511, 311711, 311911, 311921, 311931, 311941"),
                QStringLiteral("311112, 31117, 31118, 311312, 31138, 311512, 31157, 31158, 311712, 31178, 311912, 311922, "
                               "311932, 311942"),
                QStringLiteral("311211, 311411, 311611, 311811, 311951, 311961, 311971, 311981"),
                QStringLiteral("311212, 31127, 31128, 311412, 31148, 311612, 31167, 31168, 311812, 31188, 311952, 311962, "
                               "311972, 311982")};
    return {QStringLiteral("411111, 411121, 411131, 411141, 411151, 411161, 411171, 411311, 411511, 411521, 411531, 411541, "
                           "411551, 411561, 411571, 412111, 412121, 412131, 412141, 412151, 412161, 412171, 412311, 412321, "
                           "412331, 412341, 412351, 412361, 412371, 412811, 413111, 413121, 413181"),
            QStringLiteral("411112, 411122, 411132, 411142, 411152, 411162, 411172, 41118, 41119, 411312, 41133, 41138, "
                           "411512, 411522, 411532, 411542, 411552, 411562, 411572, 41158, 412112, 412122, 412132, 412142, "
                           "412152, 412162, 412172, 41218, 41219, 412312, 412322, 412332, 412342, 412352, 412362, 412372, "
                           "41238, 412812, 413112, 413122, 413182"),
            QStringLiteral("411211, 411221, 411231, 411241, 411251, 411261, 411271, 411411, 411611, 411621, 411631, 411641, "
                           "411651, 411661, 411671, 412211, 412221, 412231, 412241, 412251, 412261, 412271, 412411, 412421, "
                           "412431, 412441, 412451, 412461, 412471, 412911, 413211, 413221, 413281"),
            QStringLiteral("411212, 411222, 411232, 411242, 411252, 411262, 411272, 41128, 41129, 411412, 41142, 41148, "
                           "411612, 411622, 411632, 411642, 411652, 411662, 411672, 41168, 412212, 412222, 412232, 412242, "
                           "412252, 412262, 412272, 41228, 41229, 412412, 412422, 412432, 412442, 412452, 412462, 412472, "
                           "41248, 412912, 413212, 413222, 413282")};
}

QString textoRdc38(const QString &contas)
{
    return QStringLiteral("Corresponde à soma algébrica, do trimestre, das seguintes subcontas do Plano de Contas Padrão "
                          "(RDC Nº 38, de 27/10/00 e suas posteriores alterações):\r\n%1.")
        .arg(contas);
}

} // namespace

ContraprestacoesLiquidas::ContraprestacoesLiquidas(QSqlDatabase db, QString codOper, QDate trimestre, LadoReceitaDespesa lado)
    : m_db(std::move(db))
    , m_codOper(std::move(codOper))
    , m_trimestre(trimestre)
    , m_lado(lado)
    , m_versao(m_db, m_codOper, QStringLiteral("RECEITASDESPESASUF"))
{
}

QString ContraprestacoesLiquidas::titulo(bool operadoraDePlanos, LadoReceitaDespesa lado)
{
    if (lado == LadoReceitaDespesa::Despesas)
        return operadoraDePlanos ? QStringLiteral("Quadro 9: Eventos Indenizáveis Líquidos do Trimestre")
                                 : QStringLiteral("Quadro 9: Sinistros Indenizáveis Líquidos do Trimestre");
    return operadoraDePlanos ? QStringLiteral("Quadro 8: Contraprestações Líquidas do Trimestre")
                             : QStringLiteral("Quadro 8: Prêmios Retidos Líquidos do Trimestre");
}

std::optional<QChar> ContraprestacoesLiquidas::segmento(const QSqlDatabase &db, const QString &codOper,
                                                         const QDate &trimestre)
{
    // The registration in force on the 30th of the quarter's last month (30/03, 30/06,
    // 30/09, 30/12), not on its last day: a change dated 31/03 counts from the next quarter.
    const int ultimoMes = ((trimestre.month() - 1) / 3) * 3 + 3;
    // A quarter dated in May gives ((5-1)/3)*3+3 = 6, so 30/06; one in December gives 12, so
    // 30/12.
    const QDate fim(trimestre.year(), ultimoMes, 30);
    // With no modality in force on that day there is no segment.
    const std::optional<QString> modalidade = CadastroComplementar(db, codOper).modalidadeEmVigor(fim);
    if (!modalidade)
        return std::nullopt;
    // 'O' for an odontological modality, 'C' for any other.
    return RegrasModalidade::modalidadeOdontologica(*modalidade) ? QChar(u'O') : QChar(u'C');
}

int ContraprestacoesLiquidas::pagina(QChar segmento, bool umaUF)
{
    // Gives 0 to 3: 'C' several states 0, 'C' one state 1, 'O' several states 2, 'O' one state 3.
    return (segmento == u'O' ? 2 : 0) + (umaUF ? 1 : 0);
}

QStringList ContraprestacoesLiquidas::pendencias(bool umaUF, const QString &uf)
{
    // Only the one-state mode needs a state, and that is the only pending item.
    if (umaUF && uf.trimmed().isEmpty())
        return {QStringLiteral(">> UF")};
    return {};
}

DicasContraprestacoes ContraprestacoesLiquidas::dicas(const QDate &trimestre, LadoReceitaDespesa lado)
{
    DicasContraprestacoes d;
    // Three eras of hints: before 2003, 2003 to 2006 under the RDC 38 lists, and from 2007.
    if (trimestre < QDate(2003, 1, 1)) {
        const ContasDasDicas contas = contasAntes2003(lado);
        const QString medico = QStringLiteral("Médico-Hospitalares");
        const QString odonto = QStringLiteral("Odontológicos");
        const QString pre = QStringLiteral("na modalidade de pré-pagamento");
        const QString outras = QStringLiteral("em outras modalidades");
        const QString ambas = QStringLiteral("na modalidade de pré-pagamento e em outras modalidades");
        d.medicoPre = textoAntes2003(lado, medico, pre, contas.medicoPre);
        d.medicoOutras = textoAntes2003(lado, medico, outras, contas.medicoOutras);
        d.odontoPre = textoAntes2003(lado, odonto, pre, contas.odontoPre);
        d.odontoOutras = textoAntes2003(lado, odonto, outras, contas.odontoOutras);
        // The heading names both lists; the revenues' old lists end in "e", joined by a comma here.
        const auto junta = [](QString a, const QString &b) { return a.replace(QStringLiteral(" e "), QStringLiteral(", ")) + QStringLiteral(", ") + b; };
        d.grupoMedico = textoAntes2003(lado, medico, ambas, junta(contas.medicoPre, contas.medicoOutras));
        d.grupoOdonto = textoAntes2003(lado, odonto, ambas, junta(contas.odontoPre, contas.odontoOutras));
        return d;
    }
    if (trimestre < QDate(2007, 1, 1)) {
        const ContasDasDicas contas = contasRdc38(lado);
        d.medicoPre = textoRdc38(contas.medicoPre);
        d.medicoOutras = textoRdc38(contas.medicoOutras);
        d.odontoPre = textoRdc38(contas.odontoPre);
        d.odontoOutras = textoRdc38(contas.odontoOutras);
        // The group hints join the two lists with a plain comma.
        d.grupoMedico = textoRdc38(contas.medicoPre + QStringLiteral(", ") + contas.medicoOutras);
        d.grupoOdonto = textoRdc38(contas.odontoPre + QStringLiteral(", ") + contas.odontoOutras);
        return d;
    }
    // Revenues sit in subgroup 311 of the 2007 chart, indemnifiable events in group 41.
    const QString onde = lado == LadoReceitaDespesa::Receitas ? QStringLiteral("subgrupo 311") : QStringLiteral("grupo 41");
    const QString pre = QStringLiteral("Corresponde à soma algébrica, do trimestre, do saldo das \rsubcontas de assistência %1, "
                                       "cobertura assistencial com \rpreço pré-estabelecido, do %2 do Plano de Contas\r"
                                       "Padrão (RN nº 136/06 e suas posteriores alterações).");
    const QString outras = QStringLiteral("Corresponde à soma algébrica, do trimestre, do saldo das \rsubcontas de assistência %1, "
                                          "do %2, exceto\ras de cobertura assistencial com preço pré-estabelecidos,\r"
                                          "do Plano de Contas Padrão (RN nº 136/06 e suas posteriores\ralterações)");
    const QString medico = QStringLiteral("médico-hospitalar");
    const QString odonto = QStringLiteral("odontológica");
    d.medicoPre = pre.arg(medico, onde);
    d.medicoOutras = outras.arg(medico, onde);
    d.odontoPre = pre.arg(odonto, onde);
    d.odontoOutras = outras.arg(odonto, onde);
    // Set only for 2007 on; the earlier eras leave it at its default.
    d.nosTitulosDaGrade = true;
    return d;
}

// With no header row, existe stays false and ufUnica stays empty.
ContraprestacoesLiquidas::Cabecalho ContraprestacoesLiquidas::lerCabecalho() const
{
    Consulta q(m_db, QStringLiteral("SELECT CD_UF_OPER, LG_ALTR_TRAM FROM QUADRORECEITASDESPESASUF "
                                    "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN"));
    q.bind(QStringLiteral(":CDOPER"), m_codOper).bind(QStringLiteral(":DTVIGN"), m_trimestre);
    Cabecalho c;
    if (q.primeira()) {
        c.existe = true;
        c.ufUnica = q.texto(QStringLiteral("CD_UF_OPER")).trimmed();
        c.estadoTransmissao = q.texto(QStringLiteral("LG_ALTR_TRAM"));
    }
    return c;
}

// Returns false, writing nothing, when every state of TB_UFs already has a row; states are taken
// in CD_UF order.
bool ContraprestacoesLiquidas::criarLinhasFaltantes()
{
    Consulta faltantes(m_db, QStringLiteral("SELECT CD_UF FROM TB_UFs WHERE CD_UF NOT IN "
                                            "(SELECT CD_UF FROM RECEITASDESPESASUF WHERE CD_OPER = :CDOPER "
                                            "AND DT_INIC_VIGN = :DTVIGN AND CD_UF IS NOT NULL) ORDER BY CD_UF"));
    faltantes.bind(QStringLiteral(":CDOPER"), m_codOper).bind(QStringLiteral(":DTVIGN"), m_trimestre);
    faltantes.executar();
    QStringList ufs;
    while (faltantes.proxima())
        ufs << faltantes.texto(QStringLiteral("CD_UF"));
    if (ufs.isEmpty())
        return false;

    // The header is created first when missing, with total 0 and state "N".
    Transacao transacao(m_db);
    if (!lerCabecalho().existe)
        Consulta(m_db, QStringLiteral("INSERT INTO QUADRORECEITASDESPESASUF (CD_OPER, DT_INIC_VIGN, VL_TOTL_BENE_RECT, LG_ALTR_TRAM) "
                                      "VALUES (:CDOPER, :DTVIGN, 0, 'N')"))
            .bind(QStringLiteral(":CDOPER"), m_codOper)
            .bind(QStringLiteral(":DTVIGN"), m_trimestre)
            .executar();
    // One prepared insert, bound again for each missing state.
    Consulta insere(m_db, QStringLiteral("INSERT INTO RECEITASDESPESASUF (CD_OPER, DT_INIC_VIGN, CD_UF, LG_ALTR_TRAM) "
                                         "VALUES (:CDOPER, :DTVIGN, :UF, 'N')"));
    for (const QString &uf : ufs)
        insere.bind(QStringLiteral(":CDOPER"), m_codOper)
            .bind(QStringLiteral(":DTVIGN"), m_trimestre)
            .bind(QStringLiteral(":UF"), uf)
            .executar();
    // The plan of accounts is built in the same transaction; cash flow and age of balances are
    // built only for expenses, in quarters where temFluxoEIdade holds.
    MontagemEstrutura montagem(m_db, m_codOper, m_trimestre);
    montagem.MontaPlanoContasValor();
    if (m_lado == LadoReceitaDespesa::Despesas && MontagemEstrutura::temFluxoEIdade(m_trimestre)) {
        montagem.MontaFluxoCaixaValor();
        montagem.MontaIdadeSaldoValor();
    }
    transacao.confirmar();
    return true;
}

namespace {

// primeiraColuna is the position of the first amount: 1 after CD_UF, 2 after DT_INIC_VIGN and
// CD_UF. A NULL leaves that amount empty.
LinhaReceitaUF linhaLida(const Consulta &q, int primeiraColuna)
{
    LinhaReceitaUF l;
    l.uf = q.texto(QStringLiteral("CD_UF"));
    for (int i = 0; i < LinhaReceitaUF::Colunas; ++i) {
        const QVariant v = q.valor(primeiraColuna + i);
        if (!v.isNull())
            l.valores[i] = Moeda::doBanco(v);
    }
    l.estadoTransmissao = q.texto(QStringLiteral("LG_ALTR_TRAM"));
    return l;
}

} // namespace

QList<LinhaReceitaUF> ContraprestacoesLiquidas::linhasDoTrimestre(const QSqlDatabase &db, const QString &codOper,
                                                                 const QDate &trimestre)
{
    Consulta q(db, QStringLiteral("SELECT CD_UF, %1, LG_ALTR_TRAM FROM RECEITASDESPESASUF "
                                  "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN ORDER BY CD_UF")
                       .arg(colunasValores()));
    q.bind(QStringLiteral(":CDOPER"), codOper).bind(QStringLiteral(":DTVIGN"), trimestre);
    q.executar();
    QList<LinhaReceitaUF> linhas;
    while (q.proxima())
        linhas.append(linhaLida(q, 1));
    return linhas;
}

std::map<QDate, QList<LinhaReceitaUF>> ContraprestacoesLiquidas::linhasDesde(const QSqlDatabase &db, const QString &codOper,
                                                                            const QDate &de)
{
    Consulta q(db, QStringLiteral("SELECT DT_INIC_VIGN, CD_UF, %1, LG_ALTR_TRAM FROM RECEITASDESPESASUF "
                                  "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN >= :DE ORDER BY DT_INIC_VIGN, CD_UF")
                       .arg(colunasValores()));
    q.bind(QStringLiteral(":CDOPER"), codOper).bind(QStringLiteral(":DE"), de);
    q.executar();
    std::map<QDate, QList<LinhaReceitaUF>> linhas;
    // Rows are grouped by quarter, and the map keeps the quarters in ascending date order.
    while (q.proxima())
        linhas[q.data(QStringLiteral("DT_INIC_VIGN"))].append(linhaLida(q, 2));
    return linhas;
}

QList<ContraprestacoesLiquidas::LinhaDoTrimestre> ContraprestacoesLiquidas::linhasNaoTransmitidas(const QSqlDatabase &db,
                                                                                                const QString &codOper,
                                                                                                const QDate &de, const QDate &ate)
{
    // Rows marked 'T' are left out, and so are rows with a NULL LG_ALTR_TRAM, since "<> 'T'" is
    // not true for NULL. There is no ORDER BY.
    Consulta q(db, QStringLiteral("SELECT DT_INIC_VIGN, CD_UF, %1, LG_ALTR_TRAM FROM RECEITASDESPESASUF "
                                  "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN >= :DE AND DT_INIC_VIGN <= :ATE "
                                  "AND LG_ALTR_TRAM <> 'T'")
                       .arg(colunasValores()));
    q.bind(QStringLiteral(":CDOPER"), codOper).bind(QStringLiteral(":DE"), de).bind(QStringLiteral(":ATE"), ate);
    q.executar();
    QList<LinhaDoTrimestre> linhas;
    while (q.proxima())
        linhas.append({q.data(QStringLiteral("DT_INIC_VIGN")), linhaLida(q, 2)});
    return linhas;
}

bool ContraprestacoesLiquidas::algumValorInformado(const QSqlDatabase &db, const QString &codOper, const QDate &trimestre)
{
    // Rows left without their quarter's header are no quadro of the quarter.
    if (!ContraprestacoesLiquidas(db, codOper, trimestre).lerCabecalho().existe)
        return false;
    // Stops at the first nonzero amount of any state.
    for (const LinhaReceitaUF &l : linhasDoTrimestre(db, codOper, trimestre))
        for (int i = 0; i < LinhaReceitaUF::Colunas; ++i)
            if (!l.valor(static_cast<LinhaReceitaUF::Coluna>(i)).zero())
                return true;
    return false;
}

void ContraprestacoesLiquidas::lerLinhas()
{
    m_linhas = linhasDoTrimestre(m_db, m_codOper, m_trimestre);
    m_ufUnica = lerCabecalho().ufUnica;
}

void ContraprestacoesLiquidas::conferirVersao()
{
    // linhasAlteradas is passed so the check can tell which states another station changed.
    m_versao.conferir(VersaoQuadro::chave(m_trimestre), [this] { return linhasAlteradas(); });
}

// A state is listed when its stored amounts differ from those loaded, when it is stored but was
// not loaded, or when it was loaded but is no longer stored. Loaded SP 100 against stored SP 120
// lists SP.
QStringList ContraprestacoesLiquidas::linhasAlteradas() const
{
    QStringList ufs;
    const QList<LinhaReceitaUF> atuais = linhasDoTrimestre(m_db, m_codOper, m_trimestre);
    for (const LinhaReceitaUF &a : atuais) {
        const LinhaReceitaUF *carregada = linha(a.uf);
        if (!carregada || carregada->valores != a.valores)
            ufs << a.uf;
    }
    for (const LinhaReceitaUF &l : m_linhas) {
        if (std::none_of(atuais.cbegin(), atuais.cend(), [&l](const LinhaReceitaUF &a) { return a.uf == l.uf; }))
            ufs << l.uf;
    }
    return ufs;
}

void ContraprestacoesLiquidas::carregar()
{
    // The version is remembered before the rows are read.
    m_versao.lembrar(VersaoQuadro::chave(m_trimestre));
    lerLinhas();
    // The undo snapshot is taken only here, so finalizar, which calls carregar, moves the undo
    // point.
    m_desfazerLinhas.tirar(m_linhas);
    m_desfazerCabecalho = lerCabecalho();
}

const LinhaReceitaUF *ContraprestacoesLiquidas::linha(const QString &uf) const
{
    for (const LinhaReceitaUF &l : m_linhas)
        if (l.uf == uf)
            return &l;
    return nullptr;
}

LinhaReceitaUF ContraprestacoesLiquidas::totais() const
{
    LinhaReceitaUF total;
    // Per column, the sum over every state's row.
    total.uf = QStringLiteral("Tot");
    for (int i = 0; i < LinhaReceitaUF::Colunas; ++i) {
        Moeda soma;
        for (const LinhaReceitaUF &l : m_linhas)
            soma += l.valor(static_cast<LinhaReceitaUF::Coluna>(i));
        total.valores[i] = soma;
    }
    return total;
}

// Refuses negative amounts, columns of the other side and unknown states. An unchanged amount
// returns true without writing.
bool ContraprestacoesLiquidas::informar(const QString &uf, LinhaReceitaUF::Coluna coluna, Moeda valor)
{
    if (valor.negativo() || !LinhaReceitaUF::doLado(m_lado, coluna))
        return false;
    const LinhaReceitaUF *atual = linha(uf);
    if (!atual)
        return false;
    // Compares optionals, so a stored NULL against a typed zero still counts as a change and is
    // written.
    if (atual->valores.at(coluna) == valor)
        return true;
    Transacao transacao(m_db);
    conferirVersao();
    // The column name comes from nomesColunas, indexed by the column, never from typed text.
    Consulta(m_db, QStringLiteral("UPDATE RECEITASDESPESASUF SET %1 = :VALOR, LG_ALTR_TRAM = :ESTADO "
                                  "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND CD_UF = :UF")
                       .arg(LinhaReceitaUF::nomesColunas().at(coluna)))
        .bind(QStringLiteral(":VALOR"), valor.paraBanco())
        .bind(QStringLiteral(":ESTADO"), EstadoTransmissaoAoGravar(atual->estadoTransmissao))
        .bind(QStringLiteral(":CDOPER"), m_codOper)
        .bind(QStringLiteral(":DTVIGN"), m_trimestre)
        .bind(QStringLiteral(":UF"), uf)
        .executar();
    transacao.confirmar();
    m_versao.aceitar();
    // Read again after the commit, so m_linhas matches what the next version check compares
    // against.
    lerLinhas();
    return true;
}

bool ContraprestacoesLiquidas::informarDigitado(const QString &uf, LinhaReceitaUF::Coluna coluna, const QString &texto)
{
    QString t = texto;
    // Minus signs are removed, so "-150" is taken as 150; a blank entry becomes a default Moeda.
    t.remove(u'-');
    return informar(uf, coluna, t.trimmed().isEmpty() ? Moeda() : Moeda::lerDigitado(t));
}

void ContraprestacoesLiquidas::gravarCabecalhoUF(const QString &uf)
{
    const Cabecalho atual = lerCabecalho();
    // With no header, or the same state already saved, nothing is written and the header's state
    // is left as it is.
    if (!atual.existe || atual.ufUnica == uf)
        return;
    // Opens no transaction of its own; it runs in the caller's.
    Consulta(m_db, QStringLiteral("UPDATE QUADRORECEITASDESPESASUF SET CD_UF_OPER = :UF, LG_ALTR_TRAM = :ESTADO "
                                  "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN"))
        .bind(QStringLiteral(":UF"), uf.isEmpty() ? QString() : uf)
        .bind(QStringLiteral(":ESTADO"), EstadoTransmissaoAoGravar(atual.estadoTransmissao))
        .bind(QStringLiteral(":CDOPER"), m_codOper)
        .bind(QStringLiteral(":DTVIGN"), m_trimestre)
        .executar();
}

// Sets every other state's amounts to zero and saves the chosen state in the header, in one
// transaction. A blank state does nothing.
void ContraprestacoesLiquidas::escolherUF(const QString &uf)
{
    if (uf.trimmed().isEmpty())
        return;
    Transacao transacao(m_db);
    conferirVersao();
    QString zeros;
    for (const QString &coluna : LinhaReceitaUF::nomesColunas())
        zeros += (zeros.isEmpty() ? QString() : QStringLiteral(", ")) + coluna + QStringLiteral(" = 0");
    Consulta zera(m_db, QStringLiteral("UPDATE RECEITASDESPESASUF SET %1, LG_ALTR_TRAM = :ESTADO "
                                       "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND CD_UF = :UF")
                            .arg(zeros));
    // The chosen state's row is never touched.
    for (const LinhaReceitaUF &l : m_linhas) {
        if (l.uf == uf)
            continue;
        // Rows whose eight amounts are all stored zeros are skipped. A single NULL among them
        // makes the row be written with zeros.
        bool jaZerada = true;
        for (const auto &v : l.valores)
            jaZerada = jaZerada && v && v->zero();
        if (jaZerada)
            continue;
        // Amounts that really change mark the row as changed.
        zera.bind(QStringLiteral(":ESTADO"), l.vazia() ? l.estadoTransmissao : EstadoTransmissaoAoGravar(l.estadoTransmissao))
            .bind(QStringLiteral(":CDOPER"), m_codOper)
            .bind(QStringLiteral(":DTVIGN"), m_trimestre)
            .bind(QStringLiteral(":UF"), l.uf)
            .executar();
    }
    // The header is written after the rows, in the same transaction.
    gravarCabecalhoUF(uf);
    transacao.confirmar();
    m_versao.aceitar();
    lerLinhas();
}

void ContraprestacoesLiquidas::finalizar(bool umaUF, const QString &uf, bool limparVazias)
{
    Transacao transacao(m_db);
    conferirVersao();
    // In one-state mode the other states' amounts become NULL only when the chosen state has a
    // positive médico or odonto total on this side; with a zero total they are kept.
    if (umaUF && !uf.isEmpty()) {
        const LinhaReceitaUF *escolhida = linha(uf);
        if (escolhida && (escolhida->totalMedico(m_lado).positivo() || escolhida->totalOdonto(m_lado).positivo())) {
            QString nulos;
            for (const QString &coluna : LinhaReceitaUF::nomesColunas())
                nulos += (nulos.isEmpty() ? QString() : QStringLiteral(", ")) + coluna + QStringLiteral(" = NULL");
            Consulta(m_db, QStringLiteral("UPDATE RECEITASDESPESASUF SET %1 WHERE CD_OPER = :CDOPER "
                                          "AND DT_INIC_VIGN = :DTVIGN AND CD_UF <> :UF")
                               .arg(nulos))
                .bind(QStringLiteral(":CDOPER"), m_codOper)
                .bind(QStringLiteral(":DTVIGN"), m_trimestre)
                .bind(QStringLiteral(":UF"), uf)
                .executar();
        }
    } else if (!umaUF) {
        // In several-state mode the header's state is cleared.
        gravarCabecalhoUF(QString());
    }
    // Deletes the rows whose eight amounts are all NULL or 0, including rows just set to NULL
    // above.
    if (limparVazias) {
        QString soma;
        for (const QString &coluna : LinhaReceitaUF::nomesColunas())
            soma += (soma.isEmpty() ? QString() : QStringLiteral(" AND ")) + QStringLiteral("COALESCE(%1, 0) = 0").arg(coluna);
        Consulta(m_db, QStringLiteral("DELETE FROM RECEITASDESPESASUF WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND %1")
                           .arg(soma))
            .bind(QStringLiteral(":CDOPER"), m_codOper)
            .bind(QStringLiteral(":DTVIGN"), m_trimestre)
            .executar();
    }
    transacao.confirmar();
    m_versao.aceitar();
    // carregar rather than lerLinhas: the version and the undo snapshot are taken anew.
    carregar();
}

// Writes back the amounts, states and header captured by the last carregar, in one transaction.
void ContraprestacoesLiquidas::desfazer()
{
    // Builds "VL_RECT_PRE = :VL_RECT_PRE, ...", each part bound by name, with the trailing ", "
    // placed before LG_ALTR_TRAM.
    QString atribuicoes;
    for (const QString &coluna : LinhaReceitaUF::nomesColunas())
        atribuicoes += QStringLiteral("%1 = :%1, ").arg(coluna);
    Consulta restaura(m_db, QStringLiteral("UPDATE RECEITASDESPESASUF SET %1LG_ALTR_TRAM = :ESTADO "
                                           "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND CD_UF = :UF")
                                .arg(atribuicoes));
    Transacao transacao(m_db);
    conferirVersao();
    // Every state's row is written back, changed or not: a row read without a state
    // leaves with "N", as any row this quadro writes.
    m_desfazerLinhas.restaurar(
        m_db, [](const LinhaReceitaUF &, qsizetype) { return true; },
        [&](const LinhaReceitaUF &l, qsizetype) {
            for (int i = 0; i < LinhaReceitaUF::Colunas; ++i) {
                const auto &v = l.valores.at(i);
                // A NULL amount in the snapshot is written back as a typed NULL.
                restaura.bind(QLatin1Char(':') + LinhaReceitaUF::nomesColunas().at(i),
                              v ? v->paraBanco() : QVariant(QMetaType(QMetaType::Double)));
            }
            restaura.bind(QStringLiteral(":ESTADO"), l.estadoTransmissao.isEmpty() ? QStringLiteral("N") : l.estadoTransmissao)
                .bind(QStringLiteral(":CDOPER"), m_codOper)
                .bind(QStringLiteral(":DTVIGN"), m_trimestre)
                .bind(QStringLiteral(":UF"), l.uf)
                .executar();
        },
        [this] {
            // The header is restored only when it existed at load time, with its saved state and
            // not a derived one.
            if (!m_desfazerCabecalho.existe)
                return;
            Consulta(m_db, QStringLiteral("UPDATE QUADRORECEITASDESPESASUF SET CD_UF_OPER = :UF, LG_ALTR_TRAM = :ESTADO "
                                          "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN"))
                .bind(QStringLiteral(":UF"), m_desfazerCabecalho.ufUnica.isEmpty() ? QString() : m_desfazerCabecalho.ufUnica)
                .bind(QStringLiteral(":ESTADO"), m_desfazerCabecalho.estadoTransmissao)
                .bind(QStringLiteral(":CDOPER"), m_codOper)
                .bind(QStringLiteral(":DTVIGN"), m_trimestre)
                .executar();
        });
    transacao.confirmar();
    m_versao.aceitar();
    // Only the rows are read again; the snapshot stays, so undoing again returns to the same
    // point.
    lerLinhas();
}

} // namespace kelpa
