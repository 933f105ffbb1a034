/*
 * Maps every quadro, printout and register screen to its identifiers as a single static table.
 * Each row carries an internal tag, an account kind, the number shown in titles, the report key,
 * the validation finding code, and the name of the action that opens it. The por* lookups scan the
 * table in order and return a pointer to the first matching row, or null. Each lookup first
 * reduces its input to the form stored in the table. The table is a function-local static const,
 * so the returned pointers stay valid until the program ends.
 */
#include "TabelaQuadros.h"

namespace kelpa {

namespace {

// The quadro's number as a title writes it: "QUADRO 09-a" is "9A".
QString numeroNormalizado(const QString &texto)
{
    // Walks through "QUADRO 09-a: Resumo": upper-casing gives "QUADRO 09-A: RESUMO", then the word
    // "QUADRO" is dropped, giving "09-A: RESUMO".
    QString n = texto.trimmed().toUpper();
    if (n.startsWith(QStringLiteral("QUADRO")))
        n = n.mid(6).trimmed();
    // Everything from the colon on is dropped, so "09-A: RESUMO" becomes "09-A".
    const qsizetype doisPontos = n.indexOf(u':');
    if (doisPontos >= 0)
        n = n.left(doisPontos).trimmed();
    // "-A" becomes "A", so "09-A" becomes "09A".
    n.replace(QStringLiteral("-A"), QStringLiteral("A"));
    // Leading zeros go only while a digit follows them: "09A" becomes "9A" and "00" becomes "0",
    // while "0" and "10" stay as they are.
    while (n.size() > 1 && n.startsWith(u'0') && n.at(1).isDigit())
        n.remove(0, 1);
    return n;
}

} // namespace

const QList<LinhaQuadro> &TabelaQuadros::linhas()
{
    // tag, account kind, number, report key, finding code, action, action hint, printout, step
    static const QList<LinhaQuadro> tabela = {
        {TagQuadro::Cadastro, {}, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("actCadastro"),
         QStringLiteral("Quadro 1: Cadastro"), QStringLiteral("Quadro 1: Cadastro")},
        {TagQuadro::DadosBasicos, {}, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("02"), QStringLiteral("actDadosBasicos"),
         QStringLiteral("Quadro 2: Dados Básicos"), QStringLiteral("Quadro 2: Dados Básicos")},
        {TagQuadro::Administradores, {}, QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("03"),
         QStringLiteral("actAdministradores"), QStringLiteral("Quadro 3: Administradores"), QStringLiteral("Quadro 3: Administradores")},
        {TagQuadro::Representante, {}, QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("04"), QStringLiteral("actRepresentante"),
         QStringLiteral("Quadro 4: Representante junto à QOR"), QStringLiteral("Quadro 4: Representante junto à QOR")},
        {TagQuadro::Acionistas, {}, QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("05"), QStringLiteral("actAcionistas"),
         QStringLiteral("Quadro 5: Acionistas/Quotistas"), QStringLiteral("Quadro 5: Acionistas / Quotistas")},
        {TagQuadro::Controladas, {}, QStringLiteral("6"), QStringLiteral("6"), QStringLiteral("06"), QStringLiteral("actControladas"),
         QStringLiteral("Quadro 6: Controladas/Coligadas"), QStringLiteral("Quadro 6: Controladas / Coligadas")},
        {TagQuadro::Dependencias, {}, QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("07"), QStringLiteral("actDependencias"),
         QStringLiteral("Quadro 7: Dependências"), QStringLiteral("Quadro 7: Dependências")},
        {TagQuadro::ImpressaoCadastro, {}, {}, {}, {}, QStringLiteral("actRelDadosCadastrais"),
         QStringLiteral("Impressão de Dados Cadastrais"), {}},
        {TagQuadro::Contraprestacoes, {}, QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("08"), QStringLiteral("actReceitasPlanos"),
         QStringLiteral("Quadro 8: Contraprestações / Prêmios"), QStringLiteral("Quadro 8: Contraprestações/Prêmios do Trimestre")},
        {TagQuadro::ReceitasSus, {}, QStringLiteral("8A"), QStringLiteral("8A"), QStringLiteral("08A"), QStringLiteral("actReceitasProvSUS"),
         QStringLiteral("Quadro 8-A: Receitas Provenientes do SUS"),
         QStringLiteral("Quadro 8A: Receitas Provenientes do SUS do Trimestre")},
        {TagQuadro::Eventos, {}, QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("09"), QStringLiteral("actEventosIndenizaveisLiq"),
         QStringLiteral("Quadro 9: Eventos / Sinistros"), QStringLiteral("Quadro 9: Eventos/Sinistros do Trimestre")},
        {TagQuadro::ResumoEventos, {}, QStringLiteral("9A"), QStringLiteral("9A"), QStringLiteral("09A"),
         QStringLiteral("actResumoIndenizaveisLiquidos"), QStringLiteral("Quadro 9-A: Resumo Eventos Indenizáveis Líquidos do Trimestre"),
         QStringLiteral("Quadro 9A: Resumo Eventos Indenizáveis Líquidos do Trimestre")},
        {TagQuadro::DespesasComercializacao, {}, QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("10"),
         QStringLiteral("actDespesasComerc"), QStringLiteral("Quadro 10: Despesas de Comercialização"),
         QStringLiteral("Quadro 10: Despesas de Comercialização do Trimestre")},
        {TagQuadro::ImpressaoReceitasDespesas, {}, {}, {}, {}, QStringLiteral("actRelReceitaDesp"),
         QStringLiteral("Impressão de Receitas e Despesas"), {}},
        {TagQuadro::Demonstracoes, QStringLiteral("A"), QStringLiteral("11"), QStringLiteral("11"), QStringLiteral("11"),
         QStringLiteral("actBalancoAtivo"), QStringLiteral("Quadro 11: Balanço Patrimonial - Ativo"),
         QStringLiteral("Quadro 11: Balanço Patrimonial - Ativo")},
        {TagQuadro::Demonstracoes, QStringLiteral("P"), QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("12"),
         QStringLiteral("actBalancoPassivo"), QStringLiteral("Quadro 12: Balanço Patrimonial - Passivo"),
         QStringLiteral("Quadro 12: Balanço Patrimonial - Passivo")},
        {TagQuadro::Demonstracoes, QStringLiteral("R"), QStringLiteral("13"), QStringLiteral("13"), QStringLiteral("13"),
         QStringLiteral("actResultadoPeriodo"), QStringLiteral("Quadro 13: Resultado do Período"),
         QStringLiteral("Quadro 13: Demonstrações do Resultado do Exercício")},
        // The main window and the findings call it 12A; its printout has always been Quadro 16.
        {TagQuadro::LucrosPrejuizos, {}, QStringLiteral("12A"), QStringLiteral("16"), QStringLiteral("12A"),
         QStringLiteral("actLucrosPrejuizos"), QStringLiteral("Quadro 12A: Lucros (Superavits) ou Prejuízos (Déficits) Acumulados"),
         QStringLiteral("Quadro 16: Lucros ou Prejuízos")},
        {TagQuadro::ProvisoesTecnicas, {}, QStringLiteral("14"), QStringLiteral("14"), QStringLiteral("14"),
         QStringLiteral("actProvisoesTecnicas"), QStringLiteral("Quadro 14: Provisões Técnicas"),
         QStringLiteral("Quadro 14: Provisões Técnicas")},
        {TagQuadro::AtivosVinculados, {}, QStringLiteral("14A"), QStringLiteral("14A"), QStringLiteral("14A"),
         QStringLiteral("actAtivosVinculados"), QStringLiteral("Quadro 14A: Ativos Vinculados"), QStringLiteral("Quadro 14A: Ativos Vinculados")},
        {TagQuadro::FluxoCaixa, {}, QStringLiteral("15"), QStringLiteral("15"), QStringLiteral("15"), QStringLiteral("actFluxoCaixa"),
         QStringLiteral("Quadro 15: Fluxo de Caixa"), QStringLiteral("Quadro 15: Fluxo de Caixa")},
        {TagQuadro::IdadeSaldo, {}, QStringLiteral("15A"), QStringLiteral("15A"), QStringLiteral("15A"),
         QStringLiteral("actDistribIdadeSaldo"), QStringLiteral("Quadro 15A: Distribuição por Idade de Saldos"),
         QStringLiteral("Quadro 15A: Distribuição por Idade de Saldo")},
        {TagQuadro::ImpressaoDemonstracoes, {}, {}, {}, {}, QStringLiteral("actRelDemonstracoes"),
         QStringLiteral("Impressão de Demonstrações"), {}},
        {TagQuadro::InformacoesGerais, {}, {}, {}, {}, QStringLiteral("ActInfoGerais"), QStringLiteral("Informações Gerais"), {}},
        // The register's persons, assets and real estate, and their printing selector.
        {TagQuadro::PessoasFisicas, {}, {}, QStringLiteral("PF"), {}, QStringLiteral("ActCadastroPFJ"), {},
         QStringLiteral("Relatório de Pessoas Físicas")},
        {TagQuadro::PessoasJuridicas, {}, {}, QStringLiteral("PJ"), {}, QStringLiteral("actPessoaJuridica"), {},
         QStringLiteral("Relatório de Pessoas Jurídicas")},
        {TagQuadro::Ativos, {}, {}, QStringLiteral("ATIVOS"), {}, QStringLiteral("actCadAtivos"), {}, QStringLiteral("Relatório de Ativos")},
        {TagQuadro::Imoveis, {}, {}, QStringLiteral("IMOVEIS"), {}, QStringLiteral("actCadImoveis"), {},
         QStringLiteral("Relatório de Imóveis")},
        {TagQuadro::RelatoriosCadastro, {}, {}, {}, {}, QStringLiteral("actRelDadosPAI"), {}, {}},
        {TagQuadro::Validacao, {}, {}, QStringLiteral("VALIDACAO"), {}, QStringLiteral("actValidacao"), QStringLiteral("Validação dos Dados"),
         QStringLiteral("Validação dos Dados: erros e avisos"), true},
    };
    return tabela;
}

const LinhaQuadro *TabelaQuadros::porTag(int tag, const QString &tipoConta)
{
    // A row with an empty account kind matches any tipoConta. For the Demonstracoes tag the kind
    // decides, so "P" finds Quadro 12 while an empty tipoConta finds none of the three.
    for (const LinhaQuadro &l : linhas())
        if (l.tag == tag && (l.tipoConta.isEmpty() || l.tipoConta == tipoConta))
            return &l;
    return nullptr;
}

// The action names are compared exactly, including their case ("ActInfoGerais" and "actCadastro"
// are both in the table).
const LinhaQuadro *TabelaQuadros::porAcao(const QString &acao)
{
    for (const LinhaQuadro &l : linhas())
        if (l.acao == acao)
            return &l;
    return nullptr;
}

const LinhaQuadro *TabelaQuadros::porNumero(const QString &numero)
{
    const QString n = numeroNormalizado(numero);
    // Without this check an empty input would match the first row with an empty number, the
    // registration printout.
    if (n.isEmpty())
        return nullptr;
    for (const LinhaQuadro &l : linhas())
        if (l.numero == n)
            return &l;
    return nullptr;
}

// Unlike numeroNormalizado, this keeps leading zeros and "-A" as they are. The 12A row's report
// key is "16", so "Quadro 16: Lucros ou Prejuízos" finds it and "12A" does not.
QString TabelaQuadros::normalizarChaveRelatorio(const QString &chave)
{
    QString c = chave.trimmed().toUpper();
    if (c.startsWith(QStringLiteral("QUADRO")))
        c = c.mid(6).trimmed();
    // A quadro's title names it: "Quadro 15A: Distribuição por Idade de Saldos".
    const qsizetype doisPontos = c.indexOf(u':');
    if (doisPontos >= 0)
        c = c.left(doisPontos).trimmed();
    // The two accented keys are folded into the spellings the table stores: "Validação"
    // upper-cases to "VALIDAÇÃO" and becomes "VALIDACAO".
    if (c == QStringLiteral("VALIDAÇÃO"))
        c = QStringLiteral("VALIDACAO");
    else if (c == QStringLiteral("IMÓVEIS"))
        c = QStringLiteral("IMOVEIS");
    return c;
}

const LinhaQuadro *TabelaQuadros::porChaveRelatorio(const QString &chave)
{
    const QString c = normalizarChaveRelatorio(chave);
    // An empty key would otherwise match the first row with an empty report key, the registration
    // printout.
    if (c.isEmpty())
        return nullptr;
    for (const LinhaQuadro &l : linhas())
        if (l.chaveRelatorio == c)
            return &l;
    return nullptr;
}

const LinhaQuadro *TabelaQuadros::porCodigoValidacao(const QString &codigo)
{
    // Example: "9-a" upper-cases to "9-A" and becomes "9A".
    QString c = codigo.trimmed().toUpper().replace(QStringLiteral("-A"), QStringLiteral("A"));
    if (c.isEmpty())
        return nullptr;
    // A single leading digit gets a zero in front, so it matches the two-digit codes the table
    // stores: "9A" becomes "09A" (the summary of events) and "1" becomes "01", while "12A" and
    // "14" stay as they are.
    if (c.at(0).isDigit() && (c.size() == 1 || !c.at(1).isDigit()))
        c.prepend(u'0');
    for (const LinhaQuadro &l : linhas())
        if (l.codigoValidacao == c)
            return &l;
    return nullptr;
}

} // namespace kelpa
