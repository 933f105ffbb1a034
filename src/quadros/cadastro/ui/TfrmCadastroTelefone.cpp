/*
 * The dialog edits one phone of a person in one of two modes. With a database it loads the
 * person's phones for a date and shows the one whose sequence matches; OK writes it through
 * CadastroPessoas and keeps the sequence returned. Built from a Telefone it only fills the boxes,
 * and GravaDados returns at once so the caller reads telefone(). In both modes the boxes are
 * built, filled and then sized by exteriorMudou before its signal is connected. CriticaDados
 * checks the code, then the number, then the combined rule, and telefone() rebuilds the phone from
 * the boxes over m_inicial.
 */
#include "TfrmCadastroTelefone.h"

#include "ValidadorCampo.h"

#include "app/banco/ErroBanco.h"
#include "app/ui/MensagemDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace kelpa {

TfrmCadastroTelefone::TfrmCadastroTelefone(const QSqlDatabase &db, const QString &codOper, int idPsoa, const QDate &dataDados,
                                           int sequencia, QWidget *parent)
    : TfrmModDlgConfirmaCancela(parent)
    , m_pessoas(db, codOper)
    , m_idPsoa(idPsoa)
    , m_data(dataDados)
    , m_sequencia(sequencia)
{
    // The widgets must exist before RecarregaDados fills them. exteriorMudou is called directly
    // because the toggled signal from filling the box is emitted before the connect below, so the
    // caption and lengths would not follow it.
    montar();
    RecarregaDados();
    exteriorMudou();
    connect(m_exterior, &QCheckBox::toggled, this, &TfrmCadastroTelefone::exteriorMudou);
}

// m_pessoas gets an empty database and operator code here; GravaDados returns before touching it
// in this mode.
TfrmCadastroTelefone::TfrmCadastroTelefone(const Telefone &inicial, QWidget *parent)
    : TfrmModDlgConfirmaCancela(parent)
    , m_pessoas(QSqlDatabase(), QString())
    , m_idPsoa(0)
    , m_sequencia(inicial.sequencia)
    , m_somenteDigitado(true)
    , m_inicial(inicial)
{
    montar();
    mostrar(inicial);
    exteriorMudou();
    connect(m_exterior, &QCheckBox::toggled, this, &TfrmCadastroTelefone::exteriorMudou);
}

void TfrmCadastroTelefone::RecarregaDados()
{
    // The person's phones are loaded with the one edited: its save is refused when
    // another station changed them meanwhile.
    const QList<Telefone> telefones = m_pessoas.carregaTelefones(m_idPsoa, m_data);
    // A sequence of 0 or less is a new phone: the boxes stay empty.
    if (m_sequencia <= 0)
        return;
    // When no loaded phone has this sequence, the boxes keep what they held.
    for (const Telefone &t : telefones)
        if (t.sequencia == m_sequencia)
            mostrar(t);
}

void TfrmCadastroTelefone::mostrar(const Telefone &t)
{
    m_exterior->setChecked(t.exterior());
    m_codigo->setText(t.codigo());
    m_numero->setText(t.numero);
    m_ramal->setText(t.ramal);
}

void TfrmCadastroTelefone::montar()
{
    setObjectName(QStringLiteral("frmCadastroTelefone"));
    setWindowTitle(QStringLiteral("Cadastro de Telefone"));

    m_exterior = new QCheckBox(QStringLiteral("Exterior"), areaConteudo());
    m_exterior->setObjectName(QStringLiteral("chkExterior"));
    m_exterior->setToolTip(QStringLiteral("Caso a operadora esteja localizada no exterior,\r\nclick neste campo."));
    m_lblCodigo = new QLabel(QStringLiteral("DDD"), areaConteudo());
    m_codigo = new QLineEdit(areaConteudo());
    m_codigo->setObjectName(QStringLiteral("edtDDD"));
    // The validators take the abroad lengths. exteriorMudou narrows setMaxLength to the national
    // ones while Exterior is unticked.
    ValidadorCampo::digitos(m_codigo, CadastroPessoas::TamanhoDdi);
    m_codigo->setFixedWidth(60);
    auto *lblNumero = new QLabel(QStringLiteral("Número"), areaConteudo());
    m_numero = new QLineEdit(areaConteudo());
    m_numero->setObjectName(QStringLiteral("edtTelefone"));
    ValidadorCampo::digitos(m_numero, CadastroPessoas::TamanhoTelefoneExterior);
    m_numero->setFixedWidth(110);
    auto *lblRamal = new QLabel(QStringLiteral("Ramal"), areaConteudo());
    m_ramal = new QLineEdit(areaConteudo());
    m_ramal->setObjectName(QStringLiteral("edtRamal"));
    ValidadorCampo::digitos(m_ramal, 4);
    m_ramal->setFixedWidth(60);

    // Captions go on row 0 and boxes on row 1, with the checkbox beside the boxes. The stretch in
    // column 4 keeps everything to the left.
    auto *grade = new QGridLayout(areaConteudo());
    grade->addWidget(m_exterior, 1, 0);
    grade->addWidget(m_lblCodigo, 0, 1);
    grade->addWidget(m_codigo, 1, 1);
    grade->addWidget(lblNumero, 0, 2);
    grade->addWidget(m_numero, 1, 2);
    grade->addWidget(lblRamal, 0, 3);
    grade->addWidget(m_ramal, 1, 3);
    grade->setColumnStretch(4, 1);
}

void TfrmCadastroTelefone::exteriorMudou()
{
    m_lblCodigo->setText(m_exterior->isChecked() ? QStringLiteral("DDI+") : QStringLiteral("DDD"));
    // A Brazilian area code has two digits and a national number 8 (fixed lines) or 9
    // (mobiles, everywhere since 2016); numbers abroad are longer.
    const bool exterior = m_exterior->isChecked();
    // QLineEdit::setMaxLength truncates text already longer, so unticking Exterior cuts a typed
    // abroad number down to the national length.
    m_codigo->setMaxLength(exterior ? CadastroPessoas::TamanhoDdi : CadastroPessoas::TamanhoDdd);
    m_numero->setMaxLength(exterior ? CadastroPessoas::TamanhoTelefoneExterior : CadastroPessoas::TamanhoTelefoneMaximo);
}

bool TfrmCadastroTelefone::CriticaDados()
{
    QString mensagem;
    QLineEdit *campo = nullptr;
    // Only the first failure is shown: an empty code, then an empty number, then the shared rule
    // in CadastroPessoas.
    if (m_codigo->text().trimmed().isEmpty()) {
        mensagem = m_exterior->isChecked() ? QStringLiteral("Digite o código do DDI.") : QStringLiteral("Digite o código do DDD.");
        campo = m_codigo;
    } else if (m_numero->text().trimmed().isEmpty()) {
        mensagem = QStringLiteral("Digite o número do telefone.");
        campo = m_numero;
    } else if (const QString erro = CadastroPessoas::erroTelefone(m_exterior->isChecked(), m_codigo->text().trimmed(),
                                                                  m_numero->text().trimmed());
               !erro.isEmpty()) {
        mensagem = erro;
        // The box to focus is chosen by the message text: a message containing "DDD" goes to the
        // code, any other to the number.
        campo = erro.contains(QStringLiteral("DDD")) ? m_codigo : m_numero;
    }
    // No field chosen means every check passed.
    if (!campo)
        return true;
    MensagemDlg(mensagem, TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
    campo->setFocus();
    return false;
}

Telefone TfrmCadastroTelefone::telefone() const
{
    // Starting from m_inicial keeps the fields the boxes do not show. In the database mode
    // m_inicial is a default Telefone.
    Telefone t = m_inicial;
    t.sequencia = m_sequencia;
    // Both codes are cleared, so only one is filled. For example, Exterior ticked with "55" typed
    // gives ddi "55" and an empty ddd.
    t.ddi.clear();
    t.ddd.clear();
    if (m_exterior->isChecked())
        t.ddi = m_codigo->text().trimmed();
    else
        t.ddd = m_codigo->text().trimmed();
    t.numero = m_numero->text().trimmed();
    t.ramal = m_ramal->text().trimmed();
    return t;
}

void TfrmCadastroTelefone::GravaDados()
{
    // The only-typed mode writes nothing; the caller saves the phone with its own data.
    if (m_somenteDigitado)
        return;
    const Telefone t = telefone();
    try {
        // gravaTelefone returns the phone's sequence, so after adding a phone (sequence 0)
        // sequencia() reports the number it got.
        m_sequencia = m_pessoas.gravaTelefone(m_idPsoa, m_data, t);
    } catch (const ErroConflito &) {
        // Told as it is, with the offer to load what the other station saved.
        throw;
    } catch (const Erro &e) {
        // Any other Erro is handed to lancarComo with the generic retry message.
        e.lancarComo(QStringLiteral("Houve um erro na gravação.\rTente novamente..."));
    }
}

} // namespace kelpa
