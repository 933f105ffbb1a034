/*
 * Seeds an operator's database with a complete two-quarter demonstration: the registration, the
 * quarters, and for each quarter the accounting statements, cash flow, receivable ages, Quadro 8,
 * results and general information, plus provisions for 2006 and linked assets for both. `criar`
 * opens one transaction around all of it and confirms it only at the end, so any exception leaves
 * nothing confirmed. Each `preencher…` helper builds the quadro's class, loads it, feeds the
 * amounts and saves in its own way. `trimestres()` supplies the quarters: index 0 is the 2006
 * quarter and index 1 the 2007 one. The 2006 pass returns the security and property sequence
 * codes, and the 2007 pass links those same two.
 */
#include "DadosFinanceirosDemonstracao.h"

#include "AtivosVinculados.h"
#include "ContraprestacoesLiquidas.h"
#include "DemonstracaoContabil.h"
#include "FluxoCaixa.h"
#include "IdadeSaldo.h"
#include "InformacoesGerais.h"
#include "LucrosPrejuizos.h"
#include "ProvisoesTecnicas.h"
#include "TrimestresEconomicos.h"
#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"
#include "quadros/cadastro/Ativos.h"
#include "quadros/cadastro/Imoveis.h"

#include <QHash>

#include <cmath>

namespace kelpa {

namespace {

// Entered accounts and lines with their amounts in cents (deductions without sign:
// the statements make them negative, as when typed).
struct Item {
    // Account or line code as Latin-1 text; it becomes the key of the map handed to the quadro.
    const char *codigo;
    // Amount in cents: 1250037 stands for 12,500.37.
    qint64 centavos;
};

// One state's Quadro 8 amounts, in whole reais rather than cents.
struct LinhaQuadro8 {
    const char *uf;
    // Index c is cast straight to LinhaReceitaUF::Coluna, so positions 0 to 3 must stay in the
    // order RectPre, RectOutr, RectPreOdon, RectOutrOdon.
    qint64 reais[4]; // medical pre-payment, medical other, dental pre-payment, dental other
};

// Builds the code-to-amount map one item at a time; since QHash::insert replaces, a code listed
// twice keeps its last amount.
QHash<QString, Moeda> valores(const QList<Item> &itens)
{
    QHash<QString, Moeda> mapa;
    for (const Item &i : itens)
        mapa.insert(QString::fromLatin1(i.codigo), Moeda::deCentavos(i.centavos));
    return mapa;
}

// Creates the operator's CADASTRO row from its LISTAOPERADORAS entry, doing nothing when a row
// already exists.
void garantirCadastro(const QSqlDatabase &db, const QString &codOper)
{
    Consulta existe(db, QStringLiteral("SELECT 1 FROM CADASTRO WHERE CD_OPER = :CDOPER LIMIT 1"));
    existe.bind(QStringLiteral(":CDOPER"), codOper);
    if (existe.primeira())
        return;
    // CD_SUBM is the lowest submodality for the operator's modality and society; when the legal
    // nature is missing from TP_NATUREZAJURIDICA the LEFT JOIN leaves CD_SOCI null, and the
    // subquery then yields null too.
    Consulta lista(db, QStringLiteral(
                           "SELECT L.DT_INIC_VIGN, L.CD_NATZ_JURD, L.CD_MODL, N.CD_SOCI, "
                           "       (SELECT MIN(M.CD_SUBM) FROM TP_MODALIDADESUBMODALIDADE M "
                           "         WHERE M.CD_MODL = L.CD_MODL AND M.CD_SOCI = N.CD_SOCI) AS CD_SUBM "
                           "FROM LISTAOPERADORAS L LEFT JOIN TP_NATUREZAJURIDICA N ON N.CD_NATZ_JURD = L.CD_NATZ_JURD "
                           "WHERE L.CD_OPER = :CDOPER"));
    lista.bind(QStringLiteral(":CDOPER"), codOper);
    // Thrown before `criar` reaches `confirmar`, so no quarter of an unlisted operator is kept.
    if (!lista.primeira())
        throw ErroBanco(QStringLiteral("A operadora %1 não está na lista oficial.").arg(codOper));
    // The new row copies the list's start date, modality, submodality, society and legal nature;
    // ID_PSOA and LG_ALTR_TRAM get fixed values.
    Consulta(db, QStringLiteral("INSERT INTO CADASTRO (CD_OPER, DT_INIC_VIGN, ID_PSOA, CD_MODL, CD_SUBM, CD_SOCI, "
                                "CD_NATZ_JURD, LG_ALTR_TRAM) VALUES (:CDOPER, :DTVIGN, 0, :MODL, :SUBM, :SOCI, :NATZ, 'N')"))
        .bind(QStringLiteral(":CDOPER"), codOper)
        .bind(QStringLiteral(":DTVIGN"), lista.data(QStringLiteral("DT_INIC_VIGN")))
        .bind(QStringLiteral(":MODL"), lista.texto(QStringLiteral("CD_MODL")))
        .bind(QStringLiteral(":SUBM"), lista.texto(QStringLiteral("CD_SUBM")))
        .bind(QStringLiteral(":SOCI"), lista.texto(QStringLiteral("CD_SOCI")))
        .bind(QStringLiteral(":NATZ"), lista.texto(QStringLiteral("CD_NATZ_JURD")))
        .executar();
}

// `tipo` picks the statement: the callers pass 'A' with the asset list, 'P' with the liability
// list and 'R' with the result list. `carregar` runs before the amounts are set.
void preencherDemonstracao(const QSqlDatabase &db, const QString &codOper, const QDate &trimestre, QChar tipo,
                           const QList<Item> &itens)
{
    DemonstracaoContabil d(db, codOper, trimestre, tipo);
    d.carregar();
    d.definirValores(valores(itens));
}

// A false `carregar` means the quarter has no cash-flow rows, which is treated as an error.
// Otherwise every line is informed and a single `gravar` saves them all.
void preencherFluxo(const QSqlDatabase &db, const QString &codOper, const QDate &trimestre, const QList<Item> &itens)
{
    FluxoCaixa fluxo(db, codOper, trimestre);
    if (!fluxo.carregar())
        throw ErroBanco(FluxoCaixa::MensagemSemLinhas);
    for (const Item &i : itens)
        fluxo.informar(QString::fromLatin1(i.codigo), Moeda::deCentavos(i.centavos));
    fluxo.gravar();
}

// `reais` holds ten columns of seven age bands in whole reais; each is multiplied by 100 into
// cents, so 412300 becomes 41,230,000 cents.
void preencherIdades(const QSqlDatabase &db, const QString &codOper, const QDate &trimestre, const qint64 (&reais)[10][7])
{
    IdadeSaldo idades(db, codOper, trimestre);
    if (!idades.carregar())
        throw ErroBanco(IdadeSaldo::MensagemSemLinhas);
    // The band loop is bounded by IdadeSaldo::Faixas, and `codigo(f)` of column c names the field
    // that receives reais[c][f].
    for (int c = 0; c < 10; ++c)
        for (int f = 0; f < IdadeSaldo::Faixas; ++f)
            idades.informar(IdadeSaldo::colunas().at(c).codigo(f), Moeda::deCentavos(reais[c][f] * 100));
    idades.gravar();
}

// Creates any missing state rows first, so `carregar` reads every state and takes its snapshot
// after them. `informar` writes each amount at once, so there is no save call here.
void preencherQuadro8(const QSqlDatabase &db, const QString &codOper, const QDate &trimestre, const QList<LinhaQuadro8> &ufs)
{
    ContraprestacoesLiquidas q8(db, codOper, trimestre);
    q8.criarLinhasFaltantes();
    q8.carregar();
    // Zero amounts are skipped, leaving those columns as stored. The boolean `informar` returns is
    // not checked; every amount passed here is positive.
    for (const LinhaQuadro8 &uf : ufs)
        for (int c = 0; c < 4; ++c)
            if (uf.reais[c] != 0)
                q8.informar(QString::fromLatin1(uf.uf), static_cast<LinhaReceitaUF::Coluna>(c), Moeda::deCentavos(uf.reais[c] * 100));
}

// Each pair is a field and its amount in cents. The quadro is loaded, each field informed, and
// then saved once.
void preencherProvisoes(const QSqlDatabase &db, const QString &codOper, const QDate &trimestre,
                        const QList<QPair<ProvisoesTecnicas::Campo, qint64>> &centavos)
{
    ProvisoesTecnicas provisoes(db, codOper, trimestre);
    provisoes.carregar();
    for (const auto &[campo, valor] : centavos)
        provisoes.informar(campo, Moeda::deCentavos(valor));
    provisoes.gravar();
}

// Starts from the stored data and overwrites only the employee count and the comment, so every
// other field is written back as it was read.
void preencherInformacoes(const QSqlDatabase &db, const QString &codOper, const QDate &trimestre, qint64 funcionarios,
                          const QString &comentario)
{
    InformacoesGerais informacoes(db, codOper, trimestre);
    informacoes.carregar();
    DadosGerenciais dados = informacoes.dados();
    dados.funcionarios = funcionarios;
    dados.comentario = comentario;
    informacoes.gravar(dados);
}

// Quadro 16: the previous year's closing balance and the quarter's movements by item
// code, in cents.
void preencherLucros(const QSqlDatabase &db, const QString &codOper, const QDate &trimestre, qint64 saldoAnterior,
                     const QList<Item> &movimentos)
{
    // The previous balance is set first, then every movement whose code matches one of the
    // quadro's items.
    LucrosPrejuizos lucros(db, codOper, trimestre);
    lucros.carregar();
    lucros.informarSaldoAnterior(Moeda::deCentavos(saldoAnterior));
    // Matches by code against the item list and informs by index; a code absent from the list is
    // silently passed over.
    for (const Item &m : movimentos)
        for (int i = 0; i < lucros.itens().size(); ++i)
            if (lucros.itens().at(i).codigo == QLatin1String(m.codigo))
                lucros.informar(i, Moeda::deCentavos(m.centavos));
    lucros.gravar();
}

// The security and the property Quadro 14A links: the operator's own when its
// registers hold a security at CETIP and a property of its care network, otherwise
// registered here. Returns their sequence codes.
QPair<QString, QString> bensVinculaveis(const QSqlDatabase &db, const QString &codOper)
{
    // The custody value that marks a security here; `preencherAtivosVinculados` writes the same 1
    // into the linked security.
    constexpr int kCetip = 1;
    QString titulo;
    Ativos ativos(db, codOper);
    // Keeps the first matching security: the isEmpty test stops later ones from replacing it.
    for (const Ativo &a : ativos.Lista())
        if (a.custodia == kCetip && titulo.isEmpty())
            titulo = a.sequencia;
    if (titulo.isEmpty()) {
        Ativo a;
        a.custodia = kCetip;
        a.codigo = QStringLiteral("LH BANCO ALFA 2009");
        a.emissao = QDate(2006, 3, 15);
        a.vencimento = QDate(2009, 3, 15);
        a.bem = QStringLiteral("1009"); // Letras Hipotecárias
        // `titulo` takes `a.sequencia` only after `grava`, which is where the new security's code
        // is read from.
        ativos.grava(a);
        titulo = a.sequencia;
    }
    QString imovel;
    Imoveis imoveis(db, codOper);
    // As with securities, the first property of the operator's own network wins.
    for (const Imovel &i : imoveis.Lista())
        if (i.redePropria && imovel.isEmpty())
            imovel = i.sequencia;
    if (imovel.isEmpty()) {
        Imovel i;
        i.rgi = QStringLiteral("48213");
        i.cartorio = QStringLiteral("2º CARTÓRIO DE REGISTRO DE IMÓVEIS DE CAMPINAS");
        i.area = 3250.0;
        i.bem = QStringLiteral("3001"); // Imóvel rede própria urbano
        i.aquisicao = QDate(2004, 2, 10);
        i.ultimaAvaliacao = QDate(2006, 11, 30);
        i.redePropria = true;
        i.endereco = QStringLiteral("AV. JOSÉ DE SOUZA CAMPOS, 1500");
        i.bairro = QStringLiteral("CAMBUÍ");
        i.cep = QStringLiteral("13025320");
        // Uses the stored municipality for code 3509502 when the lookup finds it, and the literal
        // built here when it does not.
        i.municipio = Municipios::PorCodigo(db, 3509502).value_or(Municipio{3509502, QStringLiteral("Campinas"), QStringLiteral("SP")});
        imoveis.grava(i);
        imovel = i.sequencia;
    }
    return {titulo, imovel};
}

// Quadro 14A: the quarter's security (quantity and unit price at the quarter's end)
// and the hospital building at its book value.
void preencherAtivosVinculados(const QSqlDatabase &db, const QString &codOper, const QDate &trimestre,
                               const QPair<QString, QString> &bens, qint64 quantidade, double precoUnitario,
                               qint64 centavosImovel)
{
    // Both linked items are written with `grava(…, true)`, the security first and the property
    // second.
    AtivosVinculados vinculados(db, codOper, trimestre);
    AtivoVinculado titulo;
    titulo.sequencia = bens.first;
    titulo.custodia = 1;
    titulo.quantidade = quantidade;
    titulo.precoUnitario = precoUnitario;
    // The unit price is rounded to ten-thousandths before multiplying, so a float error cannot
    // leak in: 951.2345 × 10000 = 9512345, × 2000 = 19,024,690,000 ten-thousandths, which is
    // 1,902,469.00 reais once rounded to cents.
    titulo.valorContabil = Moeda::deDezMilesimos(std::llround(precoUnitario * 10000.0) * quantidade).arredondadaEmCentavos().reais();
    vinculados.grava(titulo, true);
    AtivoVinculado imovel;
    imovel.sequencia = bens.second;
    imovel.custodia = AtivosVinculados::kCustodiaImoveis;
    // 85000000 cents gives a unit price of 850,000.00. The book value repeats it and no quantity
    // is set.
    imovel.precoUnitario = Moeda::deCentavos(centavosImovel).reais();
    imovel.valorContabil = imovel.precoUnitario;
    vinculados.grava(imovel, true);
}

} // namespace

// Everything below shares this transaction, and an exception thrown anywhere skips `confirmar`.
void DadosFinanceirosDemonstracao::criar(const QSqlDatabase &db, const QString &codOper)
{
    Transacao transacao(db);
    garantirCadastro(db, codOper);
    // Each quarter of `trimestres()` is included before any quadro is filled. A failed Resultado
    // throws, carrying its own text.
    for (const QDate &t : trimestres())
        if (const Resultado incluido = TrimestresEconomicos::IncluiNovoTrimestre(db, codOper, t); !incluido)
            throw ErroBanco(QStringLiteral("Não foi possível incluir o trimestre desejado."), incluido.texto());
    // 2006 registers the assets that cover the provisions; 2007 links the same ones.
    const QPair<QString, QString> bens = preencherQuarto2006(db, codOper);
    preencherPrimeiro2007(db, codOper, bens);
    transacao.confirmar();
}

// Fills every quadro of the first quarter and returns the linked security and property codes, in
// that order.
QPair<QString, QString> DadosFinanceirosDemonstracao::preencherQuarto2006(const QSqlDatabase &db, const QString &codOper)
{
    // The fourth quarter of 2006 in the chart before 2007. Receivables and payables
    // match Quadro 15A column by column; accumulated results (25018) balance the sheet.
    const QList<Item> ativo2006{
        {"10210", 1250037}, {"10220", 18730085}, {"10230", 45000000}, {"10310", 350000000}, {"10320", 145000000},
        {"10810", 128460000}, {"10901", 3520000}, {"10911", 1840000}, {"10921", 2200000}, {"10922", 850000},
        {"10923", 4130000}, {"10924", 320000}, {"10990", 9630000}, {"11010", 1280000}, {"11020", 470000},
        {"11030", 850000}, {"11100", 6420000}, {"11200", 2390000}, {"11300", 1760000}, {"11400", 4800000},
        {"12100", 30000000}, {"12200", 4200000}, {"12300", 18540000}, {"12400", 1200000}, {"13110", 12000000},
        {"13120", 1500000}, {"13130", 500000}, {"13210", 185000000}, {"13220", 42000000}, {"13230", 76000000},
        {"13240", 61250000}, {"13310", 9000000}, {"13320", 5400000}, {"19110", 35000000}
    };
    // For example, 25018 = 113420122 cents is exactly where Quadro 16 ends below.
    const QList<Item> passivo2006{
        {"20111", 112000000}, {"20112", 8500000}, {"20119", 6400000}, {"20121", 3800000}, {"20122", 400000},
        {"20129", 250000}, {"20440", 192600000}, {"20950", 7460000}, {"21000", 6570000}, {"21100", 5220000},
        {"21150", 28640000}, {"21160", 12000000}, {"21170", 41270000}, {"20481", 96000000}, {"20482", 3100000},
        {"22100", 24500000}, {"22200", 13800000}, {"22300", 36000000}, {"25011", 250000000}, {"25015", 60000000},
        {"29110", 35000000}, {"25018", 113420122}
    };
    const QList<Item> resultado2006{
        {"30210", 948235000}, {"30220", 18235000}, {"30300", -14500000}, {"30420", 735000000}, {"30440", 21200000},
        {"30460", 3800000}, {"30610", 31000000}, {"30620", 1250000}, {"30710", 18500000}, {"30720", 4230000},
        {"30760", 9640000}, {"30770", 5870000}, {"30810", 61200000}, {"30820", 18850000}, {"30830", 14320000},
        {"30840", 9680042}, {"30850", 7140000}, {"30910", 21460019}, {"30920", 3890000}, {"30940", 1200000},
        {"30950", 350000}, {"30970", 16800000}, {"30980", 6100000}
    };
    // The cash flow ends on the quarter's Caixa + Bancos; 2007 starts where 2006 ended.
    const QList<Item> fluxo2006{
        {"000", 17640000}, {"101", 934800000}, {"102", 22610000}, {"103", 710500000}, {"104", 30200000},
        {"105", 59800000}, {"106", 4500000}, {"107", 18100000}, {"108", 32200000}, {"109", 2800000},
        {"110", 6450000}, {"111", 3820000}, {"112", 4130000}, {"202", 1200000}, {"204", 800000},
        {"206", 8400000}, {"207", 3650000}, {"304", 21460000}, {"305", 38000000}, {"307", 1890000},
        {"308", 6000000}, {"310", 124089878}
    };
    // Quadro 15A in reais: the ten columns left to right, each from "a Vencer" to "+ de 365".
    const qint64 idade2006[10][7] = {
        {412300, 58400, 21900, 12600, 8100, 15700, 6200},
        {538900, 74200, 18300, 6500, 3900, 9800, 4100},
        {82600, 7400, 2100, 0, 0, 1600, 0},
        {41800, 6300, 2400, 1100, 0, 1500, 500},
        {52400, 12100, 4800, 2300, 1200, 1700, 500},
        {18200, 3100, 1600, 900, 400, 1300, 500},
        {1642000, 214500, 38700, 12300, 6800, 9400, 2300},
        {64200, 8100, 2300, 0, 0, 0, 0},
        {58400, 6200, 1100, 0, 0, 0, 0},
        {41900, 5600, 2200, 800, 0, 1400, 300}
    };
    // Quadro 8 adds up to the net consideration of the income statement.
    const QList<LinhaQuadro8> quadro8de2006{
        {"SP", {5200000, 1150000, 420000, 30000}}, {"RJ", {1400000, 310000, 95000, 0}}, {"MG", {620000, 75000, 0, 0}}};
    // The first quarter returned by `trimestres()` is the 2006 one.
    const QDate quarto2006 = trimestres().at(0);
    preencherDemonstracao(db, codOper, quarto2006, u'A', ativo2006);
    preencherDemonstracao(db, codOper, quarto2006, u'P', passivo2006);
    preencherDemonstracao(db, codOper, quarto2006, u'R', resultado2006);
    // The cash flow opens on 17,640,000 cents. 2006's two cash accounts, 1250037 + 18730085 =
    // 19980122, become 2007's opening line "000".
    preencherFluxo(db, codOper, quarto2006, fluxo2006);
    preencherIdades(db, codOper, quarto2006, idade2006);
    // Added up, the states give SP 6,800,000, RJ 1,805,000 and MG 695,000 reais.
    preencherQuadro8(db, codOper, quarto2006, quadro8de2006);
    // Quadro 14 (up to 2006) adds up to the liabilities' technical provisions and IBNR;
    // "Outras" (21119 + 21129) holds the remission provisions.
    using P = ProvisoesTecnicas;
    // Provision amounts here are in cents, not reais.
    preencherProvisoes(db, codOper, quarto2006,
                       {{P::Risco, 115800000}, {P::Operacao, 8900000}, {P::EventosIbnr, 99100000}, {P::RemCurto, 1500000},
                        {P::RemLongo, 950000}, {P::RemOutras, 4200000}});
    // Quadro 16 ends on the accumulated results (25018): the net result of the quarter
    // (Quadro 13) less the dividends and the reserves.
    preencherLucros(db, codOper, quarto2006, 64485144, {{"01", -15000000}, {"02", -3364999}, {"04", 67299977}});
    // Quadro 14A covers the quarter's technical provisions with a security and the hospital building.
    const QPair<QString, QString> bens = bensVinculaveis(db, codOper);
    // 2000 units at 951.2345 each, and the building at 85000000 cents.
    preencherAtivosVinculados(db, codOper, quarto2006, bens, 2000, 951.2345, 85000000);
    // 184 employees and a comment for the quarter.
    preencherInformacoes(db, codOper, quarto2006, 184,
                         QStringLiteral("Reajuste anual dos planos coletivos aplicado em outubro."));
    return bens;
}

// Fills the second quarter with the same helpers, except for Quadro 14. `bens` must be the pair
// returned for 2006.
void DadosFinanceirosDemonstracao::preencherPrimeiro2007(const QSqlDatabase &db, const QString &codOper,
                                                         const QPair<QString, QString> &bens)
{
    // The first quarter of 2007 in the current chart: the accumulated results grow by the
    // quarter's net result.
    const QList<Item> ativo2007{
        {"12110", 1480052}, {"12120", 20360011}, {"12130", 48000000}, {"12210", 362000000}, {"123110", 132390000},
        {"123190", 10150000}, {"123310", 3680000}, {"123510", 1950000}, {"123710", 2340000}, {"123720", 910000},
        {"123730", 4040000}, {"123740", 290000}, {"123741", 120000}, {"123911", 1030000}, {"123939", 490000},
        {"12411", 1420000}, {"12416", 310000}, {"12419", 240000}, {"12500", 6690000}, {"12600", 2480000},
        {"12700", 1930000}, {"12800", 5780000}, {"13100", 30000000}, {"13200", 4350000}, {"13300", 19210000},
        {"13400", 1200000}, {"14110", 12000000}, {"14120", 1500000}, {"14130", 500000}, {"14210", 185000000},
        {"14220", 42000000}, {"14230", 78500000}, {"14240", 64180000}, {"14310", 9000000}, {"14320", 5850000},
        {"19110", 35000000}, {"12220", 206810073}
    };
    // 25018 = 178410136 cents, the figure Quadro 16 reaches below.
    const QList<Item> passivo2007{
        {"21111", 115800000}, {"21112", 9100000}, {"21113", 2400000}, {"21119", 4650000}, {"20480", 100900000},
        {"21200", 199320000}, {"21301", 1840000}, {"21302", 9650000}, {"21303", 6820000}, {"21304", 7680000},
        {"21305", 3820000}, {"21400", 1720000}, {"21500", 30120000}, {"21600", 12000000}, {"21700", 39860000},
        {"22200", 25100000}, {"22300", 14150000}, {"22400", 33000000}, {"25011", 250000000}, {"25015", 60000000},
        {"25018", 178410136}, {"29110", 35000000}
    };
    const QList<Item> resultado2007{
        {"31011", 902000000}, {"31012", 56000000}, {"31002", -15200000}, {"32001", 752000000}, {"32002", 22400000},
        {"32003", 4100000}, {"32004", -1800000}, {"33001", 4600000}, {"33002", 19200000}, {"34011", 31800000},
        {"34012", 980000}, {"35001", 10100000}, {"35002", 6130000}, {"35003", 8400000}, {"36001", 63800000},
        {"36002", 19400000}, {"36003", 14850000}, {"36004", 9920063}, {"36005", 7390000}, {"37001", 22640077},
        {"37002", 3610000}, {"38001", 1250000}, {"38002", 280000}, {"39101", 17200000}, {"39102", 6300000}
    };
    // The cash flow ends on the quarter's Caixa + Bancos; it starts where 2006 ended.
    const QList<Item> fluxo2007{
        {"000", 19980122}, {"101", 961200000}, {"102", 23150000}, {"103", 740200000}, {"104", 31100000},
        {"105", 62400000}, {"106", 4650000}, {"107", 18900000}, {"108", 33500000}, {"109", 1750000},
        {"110", 6680000}, {"111", 2940000}, {"112", 4410000}, {"204", 950000}, {"207", 2500000},
        {"304", 22640000}, {"305", 41000000}, {"307", 1760000}, {"308", 6000000}, {"310", 130290059}
    };
    // Quadro 15A in reais: the ten columns left to right, each from "a Vencer" to "+ de 365".
    const qint64 idade2007[10][7] = {
        {428700, 61200, 23400, 11800, 7600, 16900, 6800},
        {552300, 70900, 19800, 7100, 4200, 10300, 4400},
        {86100, 8200, 1900, 600, 0, 1700, 0},
        {43900, 6800, 2100, 1200, 300, 1400, 600},
        {54800, 11600, 5100, 2100, 1100, 1900, 400},
        {23500, 3600, 1900, 1000, 500, 1400, 600},
        {1698000, 221300, 41200, 13100, 7200, 9900, 2500},
        {66800, 7900, 2100, 0, 0, 0, 0},
        {60300, 6700, 1200, 0, 0, 0, 0},
        {44600, 5900, 2300, 700, 0, 1500, 400}
    };
    // Quadro 8 adds up to the net consideration of the income statement.
    const QList<LinhaQuadro8> quadro8de2007{
        {"SP", {5350000, 1180000, 430000, 32000}}, {"RJ", {1450000, 320000, 98000, 0}}, {"MG", {640000, 80000, 0, 0}}};
    // The second quarter returned by `trimestres()` is the 2007 one.
    const QDate primeiro2007 = trimestres().at(1);
    preencherDemonstracao(db, codOper, primeiro2007, u'A', ativo2007);
    preencherDemonstracao(db, codOper, primeiro2007, u'P', passivo2007);
    preencherDemonstracao(db, codOper, primeiro2007, u'R', resultado2007);
    // Its opening line "000" (19980122) equals 2006's cash accounts 10210 + 10220.
    preencherFluxo(db, codOper, primeiro2007, fluxo2007);
    preencherIdades(db, codOper, primeiro2007, idade2007);
    preencherQuadro8(db, codOper, primeiro2007, quadro8de2007);
    // 2007 starts from the accumulated results of 2006 and adds the quarter's net result.
    preencherLucros(db, codOper, primeiro2007, 113420122, {{"04", 64990014}});
    // The same two assets again, now valued higher: 968.441 × 10000 = 9684410, × 2000 gives
    // 1,936,882.00 reais, and the building is 846,250.00.
    preencherAtivosVinculados(db, codOper, primeiro2007, bens, 2000, 968.441, 84625000);
    // An empty comment this time; only the employee count changes, to 191.
    preencherInformacoes(db, codOper, primeiro2007, 191, QString());
}

} // namespace kelpa
