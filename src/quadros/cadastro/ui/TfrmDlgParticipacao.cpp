/*
 * Base of the dialogs that edit one participation row of a period. A CampoPessoaCadastro picks the
 * person, subclasses place their quantity boxes in m_grade, and gravar hands m_linha to
 * ParticipacoesPeriodo. Choosing a person copies its id, name, document and type into m_linha,
 * enables Confirm and moves the focus to the quantity. abrir shows the row's person, locks it for
 * a saved row and then calls mostraLinha. A save that grava refuses shows mensagemDuplicada and
 * keeps the dialog open.
 */
#include "TfrmDlgParticipacao.h"

#include "ValidadorCampo.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace kelpa {

TfrmDlgParticipacao::TfrmDlgParticipacao(const QSqlDatabase &db, const QString &codOper, ParticipacoesPeriodo &participacoes,
                                         const QDate &periodo, CampoPessoaCadastro::Opcoes opcoes, QWidget *parent)
    : TfrmDlgLinhaCadastro(parent)
    , m_participacoes(participacoes)
    , m_periodo(periodo)
{
    m_pessoa = new CampoPessoaCadastro(db, codOper, std::move(opcoes), areaConteudo());
    m_pessoa->setBotaoCancelar(btnDesfaz());
    vigia(m_pessoa->nome());
    connect(m_pessoa, &CampoPessoaCadastro::escolhida, this, [this](const ItemPessoa &p) {
        m_linha.idPsoa = p.idPsoa;
        m_linha.nome = p.nome;
        m_linha.documento = p.documento;
        // The type is stored trimmed and in upper case, so " f " becomes "F".
        m_linha.tipoPessoa = p.tipo.trimmed().toUpper();
        pessoaEscolhida(p);
        alterado();
        campoQuantidade()->setFocus();
    });
    m_grade = new QGridLayout(areaConteudo());
    m_grade->setContentsMargins(12, 12, 12, 8);
    m_grade->setVerticalSpacing(8);
    m_grade->setColumnStretch(1, 1);
}

std::optional<qint64> TfrmDlgParticipacao::quantidadeDoCampo(const QLineEdit *campo)
{
    // For example "1.250.000" gives 1250000, while "12,5", an empty box or a value beyond qint64
    // give nullopt.
    QString digitos = campo->text().trimmed();
    // "." only groups the thousands; a comma makes it no whole number (nullopt).
    digitos.remove(u'.');
    if (digitos.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 valor = digitos.toLongLong(&ok);
    return ok ? std::optional<qint64>(valor) : std::nullopt;
}

QLineEdit *TfrmDlgParticipacao::novoCampoQuantidade(const QString &nome, const QString &dica)
{
    auto *campo = new QLineEdit(areaConteudo());
    campo->setObjectName(nome);
    campo->setToolTip(dica);
    campo->setAlignment(Qt::AlignRight);
    campo->setFixedWidth(150);
    // Fifteen digits: every whole number of shares a DOUBLE column keeps exactly.
    ValidadorCampo::quantidade(campo, 15);
    vigia(campo);
    return campo;
}

void TfrmDlgParticipacao::abrir()
{
    // A sequence of 0 or less is a row not yet saved.
    const bool nova = m_linha.sequencia <= 0;
    m_pessoa->mostra(m_linha.idPsoa > 0 ? std::optional<ItemPessoa>(ItemPessoa{m_linha.idPsoa, m_linha.nome, m_linha.documento,
                                                                                m_linha.tipoPessoa})
                                        : std::nullopt);
    // The person of a saved row stays: another person is another row.
    m_pessoa->setPessoaFixa(!nova);
    mostraLinha();
}

void TfrmDlgParticipacao::RecarregaDados()
{
    // A saved row is read again by its sequence and becomes an empty Participacao when it is gone.
    // A new row keeps what was typed, while the period is still read with sequence 0.
    if (m_linha.sequencia > 0)
        m_linha = m_participacoes.carrega(m_periodo, m_linha.sequencia).value_or(Participacao{});
    else
        m_participacoes.carrega(m_periodo, 0);
    abrir();
}

bool TfrmDlgParticipacao::semPessoa()
{
    // A name typed but not picked is looked up first, so it counts as a person when it matches
    // one.
    m_pessoa->procuraDigitado();
    return m_pessoa->idPsoa() <= 0;
}

void TfrmDlgParticipacao::gravar()
{
    // grava returning false means the row was refused as a duplicate.
    if (m_participacoes.grava(m_periodo, m_linha))
        return;
    MensagemDlg(mensagemDuplicada(), TipoMensagem::Cuidado, BotaoMensagem::Ok, {}, {}, this);
    m_pessoa->nome()->setFocus();
    permanecerAberto();
}

QWidget *TfrmDlgParticipacao::campoInicial() const
{
    // A new row starts at the person name; a saved row, whose person is fixed, starts at the
    // quantity.
    return m_linha.sequencia <= 0 ? static_cast<QWidget *>(m_pessoa->nome()) : campoQuantidade();
}

} // namespace kelpa
