/*
 * Keeps one quadro's amounts from a quarter's header row in two parallel lists. `ler` fills both
 * the stored list and the edited list from the row; `informar` and `restaurar` change only the
 * edited list; `gravar` writes the edited list and copies it over the stored one, and `alterado`
 * compares the two. The VersaoQuadro member records a version key when the row is read and checks
 * it when the row is saved, so `ler` must run before `gravar`, which does nothing when no row was
 * read. The static helpers provide the availability notices, the modality rule and the percentage
 * shared by Quadros 8A and 9A.
 */
#include "ValoresCabecalhoTrimestre.h"

#include "quadros/demonstracoes/TrimestresEconomicos.h"

#include "app/RegrasModalidade.h"
#include "app/Utilitarios.h"
#include "app/banco/Consulta.h"
#include "app/banco/Transacao.h"
#include "plataforma/FormatoBR.h"
#include "quadros/cadastro/CadastroComplementar.h"

#include <QStringList>
#include <cmath>

namespace kelpa {

// Both value lists start with one empty entry per column. The version key is "CAB_" followed by
// the first column name, so each subclass gets its own key. `m_versao` is declared after `m_db`,
// `m_codOper` and `m_colunas`, which it uses here, so that declaration order must be kept.
ValoresCabecalhoTrimestre::ValoresCabecalhoTrimestre(QSqlDatabase db, QString codOper, QDate trimestre,
                                                     QList<QLatin1StringView> colunas)
    : m_db(std::move(db))
    , m_codOper(std::move(codOper))
    , m_trimestre(trimestre)
    , m_colunas(std::move(colunas))
    , m_valores(m_colunas.size())
    , m_gravados(m_colunas.size())
    // Each quadro keeps its own columns of the quarter's header row: its own version.
    , m_versao(m_db, m_codOper, QStringLiteral("CAB_%1").arg(m_colunas.isEmpty() ? QString() : QString(m_colunas.first())))
{
}

QString ValoresCabecalhoTrimestre::avisoSeguradora()
{
    return QStringLiteral("Este quadro não está disponível para as \n\rSeguradoras Especializadas em Saúde");
}

QString ValoresCabecalhoTrimestre::AvisoAntes2003()
{
    return QStringLiteral("Quadro disponível somente para\rinformações a partir do 1º Trimestre de 2003.");
}

const RegraModalidade &ValoresCabecalhoTrimestre::regraModalidade()
{
    // Built once, on the first call; C++ makes this local static initialisation thread-safe.
    static const RegraModalidade regra = [] {
        // Starts from the first group of the Quadro 8 rule and adds the group listed below.
        RegraModalidade r{{RegraModalidade::contraprestacoes().grupos.first()}, true};
        r.grupos << GrupoModalidade{QStringLiteral("C"),
                                    {QStringLiteral("EMIND"), QStringLiteral("DEPEX"), QStringLiteral("EMPUB"),
                                     QStringLiteral("SCOTA"), QStringLiteral("SCIVL"), QStringLiteral("SOCIA"),
                                     QStringLiteral("OUTRC")},
                                    {QStringLiteral("MEGRP"), QStringLiteral("ODGRP")},
                                    {QStringLiteral("SPP"), QStringLiteral("SPSUS"), QStringLiteral("SPS"),
                                     QStringLiteral("SSP"), QStringLiteral("SSS"), QStringLiteral("ST"),
                                     QStringLiteral("SOM"), QStringLiteral("SOT"), QStringLiteral("SOP"),
                                     QStringLiteral("MANTI")}};
        return r;
    }();
    return regra;
}

bool ValoresCabecalhoTrimestre::somenteOdonto(const QSqlDatabase &db, const QString &codOper)
{
    const std::optional<QString> modalidade = CadastroComplementar(db, codOper).modalidadeEmVigor();
    // An operator with no modality currently in force is not dental-only.
    return modalidade && RegrasModalidade::modalidadeOdontologica(*modalidade);
}

double ValoresCabecalhoTrimestre::percentual(const std::optional<Moeda> &parte, const std::optional<Moeda> &total)
{
    // A missing or zero part or total gives 0, so a division by zero never happens.
    if (!parte || !total || parte->zero() || total->zero())
        return 0;
    // Divides the integer counts of ten-thousandths, so the unit cancels out. For example, 250,00
    // over 1000,00 is 2500000 × 100 / 10000000 = 25.
    const double p = static_cast<double>(parte->dezMilesimos()) * 100.0 / static_cast<double>(total->dezMilesimos());
    return std::isfinite(p) ? p : 0;
}

QString ValoresCabecalhoTrimestre::textoPercentual(double percentual)
{
    return FormatoBR::valor(percentual) + QStringLiteral(" %");
}

bool ValoresCabecalhoTrimestre::ler()
{
    // The version key is recorded before reading so that `gravar` can check it against what was
    // read.
    m_versao.lembrar(VersaoQuadro::chave(m_trimestre));
    QStringList colunas;
    for (QLatin1StringView c : std::as_const(m_colunas))
        colunas << QString(c);
    // The column names come from the constructor's fixed list. The SELECT order matches
    // `m_colunas`, so `q.valor(i)` is field i; LG_ALTR_TRAM is read by name.
    Consulta q(m_db, QStringLiteral("SELECT %1, LG_ALTR_TRAM FROM QUADRORECEITASDESPESASUF "
                                    "WHERE CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN")
                         .arg(colunas.join(QStringLiteral(", "))));
    q.bind(QStringLiteral(":CDOPER"), m_codOper).bind(QStringLiteral(":DTVIGN"), m_trimestre);
    // When the quarter has no row, every field stays empty and the state is blank.
    m_lido = q.primeira();
    for (qsizetype i = 0; i < m_colunas.size(); ++i) {
        const QVariant v = m_lido ? q.valor(static_cast<int>(i)) : QVariant();
        // NULL columns stay empty rather than becoming zero, so the display can tell a blank field
        // from 0,00.
        m_gravados[i] = v.isNull() ? std::nullopt : std::optional<Moeda>(Moeda::doBanco(v));
    }
    m_estado = m_lido ? q.texto(QStringLiteral("LG_ALTR_TRAM")) : QString();
    // Right after reading, both lists are equal, so `alterado()` is false.
    m_valores = m_gravados;
    return m_lido;
}

bool ValoresCabecalhoTrimestre::semValoresInteiros(const QList<int> &campos) const
{
    if (!m_lido)
        return true;
    for (int campo : campos)
        if (std::nearbyint(valorOuZero(campo).reais()) != 0)
            return false;
    return true;
}

bool ValoresCabecalhoTrimestre::informar(int campo, Moeda valor)
{
    // The comparison uses the truncated value. Typing 10,009 over a stored 10,00 therefore changes
    // nothing and returns false; an out-of-range field also returns false.
    const Moeda emCentavos = valor.truncadaEmCentavos();
    if (campo < 0 || campo >= m_valores.size() || m_valores.at(campo) == emCentavos)
        return false;
    m_valores[campo] = emCentavos;
    return true;
}

void ValoresCabecalhoTrimestre::restaurar(int campo, const std::optional<Moeda> &valor)
{
    // An out-of-range field is ignored.
    if (campo >= 0 && campo < m_valores.size())
        m_valores[campo] = valor;
}

bool ValoresCabecalhoTrimestre::informarDigitado(int campo, const QString &texto)
{
    // Surrounding spaces are trimmed before the text is parsed.
    return informar(campo, Moeda::lerDigitado(texto.trimmed()));
}

void ValoresCabecalhoTrimestre::gravar()
{
    // Nothing is written when the quarter had no row or nothing differs from what is stored.
    if (!m_lido || !alterado())
        return;
    QList<QPair<QString, QVariant>> valores;
    // Empty amounts are written as NULL, in column order.
    for (qsizetype i = 0; i < m_colunas.size(); ++i)
        valores.append({QString(m_colunas.at(i)), m_valores.at(i) ? m_valores.at(i)->paraBanco() : QVariant()});
    // The version check and the row write happen inside one transaction.
    Transacao transacao(m_db);
    m_versao.conferir(VersaoQuadro::chave(m_trimestre));
    const QString estado = TrimestresEconomicos::GravarLinha(m_db, QLatin1StringView("QUADRORECEITASDESPESASUF"), m_codOper,
                                                             m_trimestre, valores, m_estado);
    transacao.confirmar();
    // `m_gravados` and `m_estado` change only after the commit, so a throw earlier leaves the
    // object still showing as changed.
    m_versao.aceitar();
    m_gravados = m_valores;
    // Takes the transmission state returned by the write.
    m_estado = estado;
}

} // namespace kelpa
