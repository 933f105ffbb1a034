/*
 * Edits one controlled or affiliated company row of a period's participations on the same
 * TfrmDlgParticipacao base, with only legal persons offered. It has two quantity fields: the
 * shares held and the company's total. itensFaltantes parses both into m_linha and lets
 * Participadas decide what is missing. erroValores rejects fractions and then judges the pair
 * through Participadas::erroQuantidades, using the numbers itensFaltantes stored in m_linha rather
 * than reading the fields again.
 */
#include "TfrmCadControlada.h"

#include "TfrmCadastroPessoa.h"
#include "ValidadorCampo.h"

#include "quadros/cadastro/Participadas.h"

#include "plataforma/FormatoBR.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace kelpa {

namespace {
// Both filters are Juridicas, so the list and the '+' button deal only in legal persons.
CampoPessoaCadastro::Opcoes opcoesControlada()
{
    CampoPessoaCadastro::Opcoes o;
    o.filtro = CadastroPessoas::FiltroTipo::Juridicas;
    o.filtroCriacao = CadastroPessoas::FiltroTipo::Juridicas;
    o.disposicao = TfrmCadastroPessoa::Participadas;
    o.dicaNome = QStringLiteral("Razão / Denominação Social da Controlada/Coligada. \nPara incluir, click no botão '+'.");
    o.dicaIncluir = QStringLiteral("Inclui Pessoa Jurídica.");
    o.mensagemListaVazia = QStringLiteral("Não há Pessoas Jurídicas cadastradas para selecionar!!!");
    o.mensagemNaoEncontrada = QStringLiteral("Registro não encontrado");
    return o;
}
} // namespace

TfrmCadControlada::TfrmCadControlada(const QSqlDatabase &db, const QString &codOper, ParticipacoesPeriodo &participacoes,
                                     const QDate &periodo, QWidget *parent)
    : TfrmDlgParticipacao(db, codOper, participacoes, periodo, opcoesControlada(), parent)
{
    setObjectName(QStringLiteral("frmCadControlada"));
    setWindowTitle(QStringLiteral("Controlada / Coligada"));
    setMostraMensagem(false);
    m_quantidade = novoCampoQuantidade(QStringLiteral("edtQtde"),
                                       QStringLiteral("Número de Ações/Quotas que a operadora possui na Controlada/Coligada."));
    m_total = novoCampoQuantidade(QStringLiteral("edtTotalizador"),
                                  QStringLiteral("Número total de Ações/Quotas que compõe o capital da Controlada/Coligada."));
    // There are three labelled rows in a two-column grid. Row 3 takes the spare height so the
    // fields stay at the top.
    grade()->addWidget(rotuloCampo(QStringLiteral("Razão Social:"), true, areaConteudo()), 0, 0);
    grade()->addWidget(campoPessoa(), 0, 1);
    grade()->addWidget(rotuloCampo(QStringLiteral("Quantidade de Ações/Quotas:"), true, areaConteudo()), 1, 0);
    grade()->addWidget(m_quantidade, 1, 1, Qt::AlignLeft);
    grade()->addWidget(rotuloCampo(QStringLiteral("Número Total de Ações/Quotas: "), true, areaConteudo()), 2, 0);
    grade()->addWidget(m_total, 2, 1, Qt::AlignLeft);
    grade()->setRowStretch(3, 1);
    resize(560, 200);
}

void TfrmCadControlada::mostraLinha()
{
    // Only a saved row (sequencia > 0) shows its numbers; a new row opens with both fields blank
    // rather than 0.
    const bool existente = m_linha.sequencia > 0;
    m_quantidade->setText(existente ? FormatoBR::inteiro(m_linha.quantidade) : QString());
    m_total->setText(existente ? FormatoBR::inteiro(m_linha.totalEmpresa) : QString());
}

QStringList TfrmCadControlada::itensFaltantes()
{
    // A fraction is told by erroValores(), not taken for a missing quantity.
    for (QLineEdit *campo : {m_quantidade, m_total})
        if (campo->text().contains(u','))
            return {};
    // Each field is parsed once. The optionals reach Participadas::itensFaltantes unchanged, so it
    // can tell an empty field from a value, while m_linha stores 0 for an empty one.
    const std::optional<qint64> quantidade = quantidadeDoCampo(m_quantidade);
    const std::optional<qint64> total = quantidadeDoCampo(m_total);
    m_linha.quantidade = quantidade.value_or(0);
    m_linha.totalEmpresa = total.value_or(0);
    return Participadas::itensFaltantes(semPessoa(), quantidade, total);
}

QString TfrmCadControlada::erroValores()
{
    // The held quantity is checked before the total, so with commas in both, focus lands on the
    // held quantity.
    for (QLineEdit *campo : {m_quantidade, m_total}) {
        if (campo->text().contains(u',')) {
            campo->setFocus();
            return ValidadorCampo::mensagemQuantidadeFracionaria();
        }
    }
    // Whichever value the message is about, the focus goes to the held-quantity field.
    const QString erro = Participadas::erroQuantidades(m_linha.quantidade, m_linha.totalEmpresa);
    if (!erro.isEmpty())
        m_quantidade->setFocus();
    return erro;
}

} // namespace kelpa
