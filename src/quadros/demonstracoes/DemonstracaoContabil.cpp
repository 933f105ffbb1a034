/*
 * Loads one quadro (assets, liabilities or income statement, chosen by tipo) of one operator for
 * one quarter as an ordered list of accounts, with an index by reference and a map from each
 * parent reference to its children's rows. carregar must run first: every other method reads the
 * lists it fills and the undo snapshot it takes. An edit is computed by previa, which returns the
 * edited leaf plus every total above it that changes, and is written by gravar in one transaction
 * after a version check. definirValores recomputes every total from a batch of values, desfazer
 * writes the snapshot back, and criticar checks the total row by year.
 */
#include "DemonstracaoContabil.h"

#include "ContraprestacoesLiquidas.h"
#include "TrimestresEconomicos.h"

#include "app/Utilitarios.h"
#include "app/banco/Consulta.h"
#include "app/banco/Transacao.h"

#include <QSet>

#include <algorithm>
#include <functional>

namespace kelpa {

QString ContaDemonstracao::descricaoRecuada() const
{
    // Five spaces per level below the first: level 1 gets none, level 3 gets 10; the padded text
    // is cut to 250 characters.
    const int recuo = std::max(0, nivel() - 1) * 5;
    return (QString(recuo, u' ') + descricao).left(250);
}

// The version tracker is named after the quadro kind, e.g. PLANOCONTASVALOR_A, so each kind is
// tracked apart.
DemonstracaoContabil::DemonstracaoContabil(QSqlDatabase db, QString codOper, QDate trimestre, QChar tipo)
    : m_db(std::move(db))
    , m_codOper(std::move(codOper))
    , m_trimestre(trimestre)
    , m_tipo(tipo)
    , m_versao(m_db, m_codOper, QStringLiteral("PLANOCONTASVALOR_%1").arg(tipo))
{
}

void DemonstracaoContabil::conferirVersao()
{
    // The callback lets the check name the accounts whose stored value no longer matches the
    // model.
    m_versao.conferir(VersaoQuadro::chave(m_trimestre), [this] { return contasAlteradas(); });
}

QStringList DemonstracaoContabil::contasAlteradas() const
{
    // Not filtered by kind: rows of the other quadros give index -1 below and are skipped.
    Consulta q(m_db, QStringLiteral("SELECT CD_CONTA_REFERENCIA, VL_CONTA_REFERENCIA FROM PLANOCONTASVALOR "
                                    "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN"));
    q.bind(QStringLiteral(":CDOPER"), m_codOper).bind(QStringLiteral(":DTVIGN"), m_trimestre);
    q.executar();
    QStringList contas;
    while (q.proxima()) {
        const int i = indice(q.texto(QStringLiteral("CD_CONTA_REFERENCIA")));
        if (i >= 0 && Moeda::doBanco(q.valor(QStringLiteral("VL_CONTA_REFERENCIA"))) != m_contas.at(i).valor)
            contas << m_contas.at(i).codigoExibido();
    }
    return contas;
}

// Any tipo other than A, P or R gives an empty title.
QString DemonstracaoContabil::titulo(QChar tipo)
{
    switch (tipo.unicode()) {
    case u'A':
        return QStringLiteral("Quadro 11: Balanço Patrimonial Ativo");
    case u'P':
        return QStringLiteral("Quadro 12: Balanço Patrimonial Passivo");
    case u'R':
        return QStringLiteral("Quadro 13: Demonstrações do Resultado do Exercício");
    default:
        return {};
    }
}

// linhaTotal finds the total row by matching this text against descriptions, ignoring spaces and
// case.
QString DemonstracaoContabil::nomeTotal(QChar tipo)
{
    switch (tipo.unicode()) {
    case u'A':
        return QStringLiteral("Total do Ativo");
    case u'P':
        return QStringLiteral("Total do Passivo");
    case u'R':
        return QStringLiteral("Resultado Líquido");
    default:
        return {};
    }
}

QHash<QDate, QHash<QString, Moeda>> DemonstracaoContabil::valoresDeTodosOsTrimestres(const QSqlDatabase &db,
                                                                                     const QString &codOper)
{
    // One query for every quarter of the operator, grouped by date and then by reference; a
    // repeated reference in one quarter keeps the last row read.
    Consulta q(db, QStringLiteral("SELECT DT_INIC_VIGN, CD_CONTA_REFERENCIA, VL_CONTA_REFERENCIA FROM PLANOCONTASVALOR "
                                  "WHERE CD_OPER = :CDOPER"));
    q.bind(QStringLiteral(":CDOPER"), codOper).executar();
    QHash<QDate, QHash<QString, Moeda>> valores;
    while (q.proxima())
        valores[Consulta::dataDoBanco(q.valor(0))].insert(q.valor(1).toString(), Moeda::doBanco(q.valor(2)));
    return valores;
}

void DemonstracaoContabil::carregar()
{
    // The version seen at load is what later writes and undo are checked against.
    m_versao.lembrar(VersaoQuadro::chave(m_trimestre));
    Consulta q(m_db, QStringLiteral(
                         "SELECT A.CD_CONTA_REFERENCIA, A.VL_CONTA_REFERENCIA, A.LG_ALTR_TRAM, A.ID_TIPO_PLANO, "
                         "       A.DT_INIC_VIGN_PLANO, B.CD_CONTA_CONTABIL, B.DE_CONTA_CONTABIL, B.TP_EDITAR, "
                         "       B.CD_CONTA_COMPOE, B.DE_HINT_CONTA_CONTABIL "
                         "FROM PLANOCONTASVALOR A JOIN TB_PLANOCONTAS B ON B.ID_TIPO_PLANO = A.ID_TIPO_PLANO "
                         "  AND B.DT_INIC_VIGN_PLANO = A.DT_INIC_VIGN_PLANO AND B.CD_CONTA_REFERENCIA = A.CD_CONTA_REFERENCIA "
                         "WHERE A.CD_OPER = :CDOPER AND A.DT_INIC_VIGN = :DTVIGN AND B.TP_CONTA_CONTABIL = :TPCONT "
                         "ORDER BY B.CD_CONTA_ORDEM"));
    q.bind(QStringLiteral(":CDOPER"), m_codOper)
        .bind(QStringLiteral(":DTVIGN"), m_trimestre)
        .bind(QStringLiteral(":TPCONT"), QString(m_tipo));
    q.executar();
    m_contas.clear();
    m_indice.clear();
    m_filhos.clear();
    while (q.proxima()) {
        ContaDemonstracao c;
        c.referencia = q.texto(QStringLiteral("CD_CONTA_REFERENCIA"));
        c.contabil = q.texto(QStringLiteral("CD_CONTA_CONTABIL"));
        c.descricao = q.texto(QStringLiteral("DE_CONTA_CONTABIL"));
        c.tipoEditar = q.texto(QStringLiteral("TP_EDITAR"));
        // Parents are keyed by the trimmed compoe, so top-level rows gather under an empty or "0"
        // key.
        c.compoe = q.texto(QStringLiteral("CD_CONTA_COMPOE")).trimmed();
        c.dica = q.texto(QStringLiteral("DE_HINT_CONTA_CONTABIL"));
        c.idTipoPlano = q.texto(QStringLiteral("ID_TIPO_PLANO"));
        c.versaoPlano = q.data(QStringLiteral("DT_INIC_VIGN_PLANO"));
        c.estadoTransmissao = q.texto(QStringLiteral("LG_ALTR_TRAM"));
        c.valor = Moeda::doBanco(q.valor(QStringLiteral("VL_CONTA_REFERENCIA")));
        const int i = static_cast<int>(m_contas.size());
        m_indice.insert(c.referencia, i);
        m_filhos[c.compoe].append(i);
        m_contas.append(c);
    }
    // The undo snapshot is taken only after the whole list is built, and the quadro counts as
    // unwritten since the load.
    m_desfazer.tirar(m_contas);
    m_alterado = false;
}

Moeda DemonstracaoContabil::valorAGravar(int linha, Moeda valor) const
{
    // Deduction accounts are stored negative: 100 typed on a deduction becomes -100, -100 stays
    // -100; other accounts keep the sign.
    return (m_contas.at(linha).deducao() && valor.positivo()) ? -valor : valor;
}

Moeda DemonstracaoContabil::somaDosFilhos(const QString &referencia) const
{
    Moeda soma;
    for (int filho : m_filhos.value(referencia))
        soma += m_contas.at(filho).valor;
    return soma;
}

void DemonstracaoContabil::totalizarAcima(int linha, QHash<int, Moeda> &novos) const
{
    // Pending values in novos take precedence over stored ones, so totals see the edit before it
    // is written.
    auto valorAtual = [&](int i) { return novos.contains(i) ? novos.value(i) : m_contas.at(i).valor; };
    int atual = linha;
    // A chart whose parents loop would never end: no chain is longer than the chart.
    for (qsizetype passos = 0; passos < m_contas.size(); ++passos) {
        const QString pai = m_contas.at(atual).compoe;
        // The chain ends at a top-level row or at a parent reference not in this quadro.
        if (pai.isEmpty() || pai == QLatin1String("0"))
            return;
        const int linhaPai = indice(pai);
        if (linhaPai < 0)
            return;
        Moeda soma;
        for (int filho : m_filhos.value(pai))
            soma += valorAtual(filho);
        const Moeda novo = valorAGravar(linhaPai, soma);
        // A parent whose sum comes back to its stored value is dropped from novos, yet the walk
        // goes on upward.
        if (novo != m_contas.at(linhaPai).valor)
            novos.insert(linhaPai, novo);
        else
            novos.remove(linhaPai);
        atual = linhaPai;
    }
}

QList<int> DemonstracaoContabil::gravar(const QHash<int, Moeda> &novos)
{
    // Entries equal to the stored value are dropped; the rest are written in row order, and with
    // none left no transaction is opened.
    QList<int> alteradas;
    for (auto it = novos.cbegin(); it != novos.cend(); ++it)
        if (it.value() != m_contas.at(it.key()).valor)
            alteradas.append(it.key());
    std::sort(alteradas.begin(), alteradas.end());
    if (alteradas.isEmpty())
        return alteradas;

    QList<QString> estados;
    Transacao transacao(m_db);
    // Checked inside the transaction, so the check and the writes go together.
    conferirVersao();
    Consulta atualiza(m_db, QStringLiteral("UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = :VALOR, LG_ALTR_TRAM = :ESTADO "
                                           "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND ID_TIPO_PLANO = :TIPOPLANO "
                                           "AND DT_INIC_VIGN_PLANO = :VERSAO AND CD_CONTA_REFERENCIA = :CONTA"));
    for (int i : alteradas) {
        const ContaDemonstracao &c = m_contas.at(i);
        // The new transmission state comes from the account's current one and is kept to update
        // the model after commit.
        const QString estado = EstadoTransmissaoAoGravar(c.estadoTransmissao);
        estados.append(estado);
        atualiza.bind(QStringLiteral(":VALOR"), novos.value(i).paraBanco())
            .bind(QStringLiteral(":ESTADO"), estado)
            .bind(QStringLiteral(":CDOPER"), m_codOper)
            .bind(QStringLiteral(":DTVIGN"), m_trimestre)
            .bind(QStringLiteral(":TIPOPLANO"), c.idTipoPlano)
            .bind(QStringLiteral(":VERSAO"), c.versaoPlano)
            .bind(QStringLiteral(":CONTA"), c.referencia)
            .executar();
        // An update that touches no row means the quarter's row is gone; the throw comes before
        // confirmar, so the model is not touched.
        if (atualiza.linhasAfetadas() == 0)
            throw TrimestresEconomicos::ErroTrimestreAusente(m_trimestre);
    }
    transacao.confirmar();
    m_versao.aceitar();
    // Only now does the model follow: a refused write leaves it as the database is.
    for (int k = 0; k < alteradas.size(); ++k) {
        ContaDemonstracao &c = m_contas[alteradas.at(k)];
        c.valor = novos.value(alteradas.at(k));
        c.estadoTransmissao = estados.at(k);
    }
    m_alterado = true;
    return alteradas;
}

QList<int> DemonstracaoContabil::digitar(int linha, const QString &texto)
{
    // Parses the typed text, then computes and writes the change in one step.
    return definirValor(linha, Moeda::lerDigitado(texto));
}

QList<int> DemonstracaoContabil::definirValor(int linha, Moeda valor)
{
    return gravar(previa(linha, valor));
}

QHash<int, Moeda> DemonstracaoContabil::previaDigitada(int linha, const QString &texto) const
{
    // The same computation without writing, so the change can be shown before it is made.
    return previa(linha, Moeda::lerDigitado(texto));
}

QHash<int, Moeda> DemonstracaoContabil::previa(int linha, Moeda valor) const
{
    QHash<int, Moeda> novos;
    // Out-of-range or non-editable rows, and values equal to the stored one after the sign rule,
    // give an empty result.
    if (linha < 0 || linha >= m_contas.size() || !m_contas.at(linha).editavel())
        return novos;
    const Moeda novo = valorAGravar(linha, valor);
    if (novo == m_contas.at(linha).valor)
        return novos;
    novos.insert(linha, novo);
    totalizarAcima(linha, novos);
    return novos;
}

QList<int> DemonstracaoContabil::definirValores(const QHash<QString, Moeda> &valoresPorReferencia)
{
    QHash<int, Moeda> novos;
    for (auto it = valoresPorReferencia.cbegin(); it != valoresPorReferencia.cend(); ++it) {
        const int linha = indice(it.key());
        // References not in this quadro, or not editable, are ignored.
        if (linha < 0 || !m_contas.at(linha).editavel())
            continue;
        novos.insert(linha, valorAGravar(linha, it.value()));
    }
    // Every total from the leaves up, whatever the order of the accounts.
    QHash<int, Moeda> calculados;
    QSet<int> emCurso;
    // Memoized recursion: a row with children takes the sum of its children with the sign rule,
    // replacing any value given for it; e.g. leaves set to 10 and 5 under P give P 15, or -15 if P
    // is a deduction.
    std::function<Moeda(int)> total = [&](int i) -> Moeda {
        if (calculados.contains(i))
            return calculados.value(i);
        const QList<int> filhos = m_filhos.value(m_contas.at(i).referencia);
        Moeda valor = novos.contains(i) ? novos.value(i) : m_contas.at(i).valor;
        // emCurso stops a loop of parents: a row reached again while its own sum is under way
        // counts with its plain value.
        if (!filhos.isEmpty() && !emCurso.contains(i)) {
            emCurso.insert(i);
            Moeda soma;
            for (int f : filhos)
                soma += total(f);
            emCurso.remove(i);
            valor = valorAGravar(i, soma);
        }
        calculados.insert(i, valor);
        return valor;
    };
    // Every row is computed; gravar then keeps only the ones that changed.
    for (int i = 0; i < m_contas.size(); ++i)
        total(i);
    return gravar(calculados);
}

void DemonstracaoContabil::desfazer()
{
    Consulta atualiza(m_db, QStringLiteral("UPDATE PLANOCONTASVALOR SET VL_CONTA_REFERENCIA = :VALOR, LG_ALTR_TRAM = :ESTADO "
                                           "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN AND ID_TIPO_PLANO = :TIPOPLANO "
                                           "AND DT_INIC_VIGN_PLANO = :VERSAO AND CD_CONTA_REFERENCIA = :CONTA"));
    // Nothing written since the load: nothing to put back, nothing to check.
    if (!m_alterado)
        return;
    Transacao transacao(m_db);
    conferirVersao();
    // The accounts never change place between the load and now: a row is its position.
    m_desfazer.restaurar(
        m_db,
        [this](const ContaDemonstracao &antes, qsizetype i) {
            const ContaDemonstracao &c = m_contas.at(i);
            return c.valor != antes.valor || c.estadoTransmissao != antes.estadoTransmissao;
        },
        [&](const ContaDemonstracao &antes, qsizetype) {
            atualiza.bind(QStringLiteral(":VALOR"), antes.valor.paraBanco())
                .bind(QStringLiteral(":ESTADO"), antes.estadoTransmissao)
                .bind(QStringLiteral(":CDOPER"), m_codOper)
                .bind(QStringLiteral(":DTVIGN"), m_trimestre)
                .bind(QStringLiteral(":TIPOPLANO"), antes.idTipoPlano)
                .bind(QStringLiteral(":VERSAO"), antes.versaoPlano)
                .bind(QStringLiteral(":CONTA"), antes.referencia)
                .executar();
        });
    transacao.confirmar();
    m_versao.aceitar();
    // Only now does the model follow, as after any write.
    m_contas = m_desfazer.linhas();
    m_alterado = false;
}

QString DemonstracaoContabil::textoValor(int linha) const
{
    const ContaDemonstracao &c = m_contas.at(linha);
    // An editable deduction holding a positive amount is shown negated; every other amount is
    // shown as stored.
    const Moeda v = (c.editavel() && c.deducao() && c.valor.positivo()) ? -c.valor : c.valor;
    return v.texto();
}

QString DemonstracaoContabil::textoParaEdicao(int linha) const
{
    QString t = textoValor(linha);
    // Dots are removed for the edit box, and an empty text becomes "0,00".
    t.remove(u'.');
    return t.isEmpty() ? QStringLiteral("0,00") : t;
}

bool DemonstracaoContabil::editavelNaGrade(int linha, bool ultimoTrimestre, bool modoEdicao) const
{
    // Outside the last quarter an editable account can be changed only in edit mode.
    return m_contas.at(linha).editavel() && (ultimoTrimestre || modoEdicao);
}

bool DemonstracaoContabil::emVermelho(int linha) const
{
    const ContaDemonstracao &c = m_contas.at(linha);
    // Red only for editable deductions whose amount is not zero to the cent.
    return c.editavel() && c.deducao() && !c.valor.arredondadaEmCentavos().zero();
}

int DemonstracaoContabil::linhaTotal() const
{
    auto normal = [](QString t) { return t.remove(u' ').toUpper(); };
    const QString procurado = normal(nomeTotal(m_tipo));
    // The first matching row wins; -1 when no description matches.
    for (int i = 0; i < m_contas.size(); ++i)
        if (normal(m_contas.at(i).descricao) == procurado)
            return i;
    return -1;
}

bool DemonstracaoContabil::quadros8ou9Preenchidos() const
{
    // True when the operator already has net-consideration values for this quarter.
    return ContraprestacoesLiquidas::algumValorInformado(m_db, m_codOper, m_trimestre);
}

CriticaDemonstracao DemonstracaoContabil::criticar() const
{
    const QString nome = nomeTotal(m_tipo);
    const int linha = linhaTotal();
    // Without a total row nothing can be checked, so the quadro is refused.
    if (linha < 0)
        return {CriticaDemonstracao::Recusada,
                QStringLiteral("Registro ") + nome + QStringLiteral(", Totalizador, não encontrado.")
                    + QStringLiteral(" Provavelmente algum divergência proviniente da base de dados ")};

    // The checks read the amounts as the grid shows them, in cents.
    const Moeda total = m_contas.at(linha).valor.arredondadaEmCentavos();
    const int ano = m_trimestre.year();
    const bool balanco = m_tipo == u'A' || m_tipo == u'P';
    const QString igualAZero = nome + QStringLiteral(" NÃO pode ser igual a ZERO.");

    // From 2006 the balance totals must be above zero and the net result must not be zero.
    if (ano >= 2006) {
        if (balanco && !total.positivo())
            return {CriticaDemonstracao::Recusada, nome + QStringLiteral(" NÃO pode ser menor ou igual a ZERO.")};
        if (!balanco && total.zero())
            return {CriticaDemonstracao::Recusada, igualAZero};
        return {};
    }
    // Before 2006 the balance totals, and any quadro up to 2004, must only be nonzero.
    if (balanco || ano <= 2004)
        return total.zero() ? CriticaDemonstracao{CriticaDemonstracao::Recusada, igualAZero} : CriticaDemonstracao{};

    // The 2005 income statement may be all zeros, but only knowingly.
    for (int i = 0; i <= linha; ++i)
        if (!m_contas.at(i).valor.arredondadaEmCentavos().zero())
            return {};
    // All zeros is refused when quadros 8 or 9 have values; otherwise the user is asked to
    // confirm.
    if (quadros8ou9Preenchidos())
        return {CriticaDemonstracao::Recusada,
                QStringLiteral("Todos os campos estão zerados, mas os quadros\r8 e/ou 9 encontram-se preenchidos.")};
    return {CriticaDemonstracao::Perguntar,
            QStringLiteral("Todos os campos estão zerados. Deseja realmente confirmar a gravação?")};
}

} // namespace kelpa
