/*
 * Lets the user pick an ECD or CSV file and a quarter, preview what the import would put in the
 * statement lines, and then apply it. The format is guessed from the file with
 * LeitorEcd::pareceEcd. For CSV, the column choices are loaded from the operator's saved options,
 * or guessed from the file. Visualizar reads the file into a new ImportacaoBalancete with the
 * current rules in m_mapa and fills the two tables and the checks from its preview. Associar adds
 * a rule to m_mapa and previews again. Importar is enabled only by a successful preview, and
 * changing the quarter, format or file disables it. It then applies that same import.
 */
#include "TfrmImportaBalancete.h"

#include "importacao/ErroImportacao.h"
#include "importacao/LeitorCsv.h"
#include "importacao/LeitorEcd.h"

#include "app/TabelaQuadros.h"
#include "app/banco/ErroBanco.h"
#include "app/ui/MensagemDlg.h"
#include "quadros/base/Periodos.h"
#include "quadros/demonstracoes/TrimestresEconomicos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kelpa {

namespace {

// The statement a chart line belongs to, by its account kind: Quadro 11, 12 or 13.
QString quadroDoTipo(QChar tipo)
{
    // Looks the kind up as a one-character tag among the Demonstracoes entries of TabelaQuadros. A
    // kind with no entry gives an empty text.
    const LinhaQuadro *demonstracao = TabelaQuadros::porTag(TagQuadro::Demonstracoes, QString(tipo));
    return demonstracao ? demonstracao->numero : QString();
}

QTableWidgetItem *celula(const QString &texto, bool direita = false)
{
    auto *item = new QTableWidgetItem(texto);
    // Without ItemIsEditable the cells can be selected but not typed into.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (direita)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Columns are shown counting from 1; "(nenhuma)" is a column the file does not have.
QSpinBox *caixaColuna(QWidget *pai)
{
    // The box shows columns from 1, and 0 is "(nenhuma)". opcoesCsv() subtracts one, so a box
    // showing 3 is column index 2, and "(nenhuma)" becomes -1.
    auto *caixa = new QSpinBox(pai);
    caixa->setRange(0, 99);
    caixa->setSpecialValueText(QStringLiteral("(nenhuma)"));
    return caixa;
}

} // namespace

// The order matters. The rules are loaded, montar() builds the widgets every later step uses, and
// the quarter list is filled, its first item becoming current. The saved CSV choices are then
// shown. mostrarCsv() hides the CSV group, since the format starts as ECD.
TfrmImportaBalancete::TfrmImportaBalancete(QSqlDatabase db, QString codOper, QWidget *parent)
    : QDialog(parent)
    , m_db(std::move(db))
    , m_codOper(std::move(codOper))
{
    setWindowTitle(QStringLiteral("Importar Balancete"));
    m_mapa = MapaContas::carregar(m_db, m_codOper);
    montar();
    for (const QDate &t : TrimestresEconomicos::Lista(m_db, m_codOper))
        m_trimestre->addItem(Periodos::TextoTrimestre(t), t);
    mostrarOpcoesCsv(MapaContas::carregarOpcoesCsv(m_db, m_codOper).value_or(OpcoesCsv{}));
    mostrarCsv();
    resize(1000, 720);
}

TfrmImportaBalancete::~TfrmImportaBalancete() = default;

// Builds the file and format group, the CSV column group with its raw sample, the preview tables
// in a splitter, the check text and the buttons, then connects them.
void TfrmImportaBalancete::montar()
{
    auto *principal = new QVBoxLayout(this);

    auto *origem = new QGroupBox(QStringLiteral(" Arquivo "), this);
    auto *formulario = new QFormLayout(origem);
    auto *linhaArquivo = new QHBoxLayout;
    m_arquivo = new QLineEdit(origem);
    m_arquivo->setObjectName(QStringLiteral("edtArquivo"));
    auto *procurar = new QPushButton(QStringLiteral("Procurar..."), origem);
    linhaArquivo->addWidget(m_arquivo);
    linhaArquivo->addWidget(procurar);
    formulario->addRow(QStringLiteral("Arquivo:"), linhaArquivo);
    m_formato = new QComboBox(origem);
    m_formato->addItem(QStringLiteral("ECD (Escrituração Contábil Digital)"), QStringLiteral("ecd"));
    m_formato->addItem(QStringLiteral("CSV (balancete do sistema contábil)"), QStringLiteral("csv"));
    formulario->addRow(QStringLiteral("Formato:"), m_formato);
    m_trimestre = new QComboBox(origem);
    formulario->addRow(QStringLiteral("Trimestre:"), m_trimestre);
    principal->addWidget(origem);

    m_grupoCsv = new QGroupBox(QStringLiteral(" Colunas do CSV "), this);
    auto *csv = new QHBoxLayout(m_grupoCsv);
    auto *escolhas = new QFormLayout;
    m_separador = new QComboBox(m_grupoCsv);
    m_separador->addItem(QStringLiteral("; (ponto e vírgula)"), QStringLiteral(";"));
    m_separador->addItem(QStringLiteral(", (vírgula)"), QStringLiteral(","));
    m_decimal = new QComboBox(m_grupoCsv);
    m_decimal->addItem(QStringLiteral(", (vírgula)"), QStringLiteral(","));
    m_decimal->addItem(QStringLiteral(". (ponto)"), QStringLiteral("."));
    m_codificacao = new QComboBox(m_grupoCsv);
    m_codificacao->addItem(QStringLiteral("ISO-8859-1"));
    m_codificacao->addItem(QStringLiteral("UTF-8"));
    m_cabecalho = new QCheckBox(QStringLiteral("Primeira linha é cabeçalho"), m_grupoCsv);
    escolhas->addRow(QStringLiteral("Separador:"), m_separador);
    escolhas->addRow(QStringLiteral("Decimal:"), m_decimal);
    escolhas->addRow(QStringLiteral("Codificação:"), m_codificacao);
    escolhas->addRow(m_cabecalho);
    auto *colunas = new QFormLayout;
    m_colCodigo = caixaColuna(m_grupoCsv);
    m_colDescricao = caixaColuna(m_grupoCsv);
    m_colSaldo = caixaColuna(m_grupoCsv);
    m_colDebito = caixaColuna(m_grupoCsv);
    m_colCredito = caixaColuna(m_grupoCsv);
    m_colIndicador = caixaColuna(m_grupoCsv);
    colunas->addRow(QStringLiteral("Código:"), m_colCodigo);
    colunas->addRow(QStringLiteral("Descrição:"), m_colDescricao);
    colunas->addRow(QStringLiteral("Saldo final:"), m_colSaldo);
    colunas->addRow(QStringLiteral("ou Débito:"), m_colDebito);
    colunas->addRow(QStringLiteral("e Crédito:"), m_colCredito);
    colunas->addRow(QStringLiteral("Indicador D/C:"), m_colIndicador);
    m_amostra = new QPlainTextEdit(m_grupoCsv);
    m_amostra->setReadOnly(true);
    m_amostra->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_amostra->setMaximumHeight(130);
    csv->addLayout(escolhas);
    csv->addLayout(colunas);
    csv->addWidget(m_amostra, 1);
    principal->addWidget(m_grupoCsv);

    m_visualizar = new QPushButton(QStringLiteral("&Visualizar"), this);
    m_visualizar->setObjectName(QStringLiteral("btnVisualizar"));
    auto *linhaVisualizar = new QHBoxLayout;
    linhaVisualizar->addStretch();
    linhaVisualizar->addWidget(m_visualizar);
    principal->addLayout(linhaVisualizar);

    auto *divisor = new QSplitter(Qt::Vertical, this);
    // Six columns, filled in the same order by mostrarPrevia().
    m_linhas = new QTableWidget(0, 6, divisor);
    m_linhas->setObjectName(QStringLiteral("grdLinhas"));
    m_linhas->setHorizontalHeaderLabels({QStringLiteral("Quadro"), QStringLiteral("Conta"), QStringLiteral("Descrição"),
                                         QStringLiteral("Importado"), QStringLiteral("Atual"), QStringLiteral("Contas")});
    m_linhas->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_linhas->verticalHeader()->hide();
    auto *semLinha = new QGroupBox(QStringLiteral(" Contas do arquivo sem linha no plano "), divisor);
    auto *layoutSemLinha = new QVBoxLayout(semLinha);
    // Four columns, matching the ContaSemLinha fields shown by mostrarPrevia().
    m_semLinha = new QTableWidget(0, 4, semLinha);
    m_semLinha->setObjectName(QStringLiteral("grdSemLinha"));
    m_semLinha->setHorizontalHeaderLabels(
        {QStringLiteral("Conta"), QStringLiteral("Descrição"), QStringLiteral("Saldo"), QStringLiteral("Linha do arquivo")});
    m_semLinha->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_semLinha->verticalHeader()->hide();
    m_semLinha->setSelectionBehavior(QAbstractItemView::SelectRows);
    layoutSemLinha->addWidget(m_semLinha);
    auto *associacao = new QHBoxLayout;
    m_origem = new QLineEdit(semLinha);
    m_origem->setPlaceholderText(QStringLiteral("conta ou prefixo"));
    m_prefixo = new QCheckBox(QStringLiteral("Prefixo"), semLinha);
    m_destino = new QComboBox(semLinha);
    m_destino->setMinimumWidth(420);
    m_associar = new QPushButton(QStringLiteral("&Associar"), semLinha);
    associacao->addWidget(new QLabel(QStringLiteral("Enviar"), semLinha));
    associacao->addWidget(m_origem);
    associacao->addWidget(m_prefixo);
    associacao->addWidget(new QLabel(QStringLiteral("para a linha"), semLinha));
    associacao->addWidget(m_destino, 1);
    associacao->addWidget(m_associar);
    layoutSemLinha->addLayout(associacao);
    // The statements are what the user reads; the accounts without a line are few.
    m_semLinha->setMaximumHeight(150);
    m_linhas->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_semLinha->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    divisor->setStretchFactor(0, 4);
    divisor->setStretchFactor(1, 1);
    principal->addWidget(divisor, 1);

    m_verificacoes = new QLabel(this);
    m_verificacoes->setObjectName(QStringLiteral("lblVerificacoes"));
    m_verificacoes->setTextFormat(Qt::PlainText);
    // Room for about three lines of check results before the label grows.
    m_verificacoes->setMinimumHeight(fontMetrics().height() * 3 + 4);
    principal->addWidget(m_verificacoes);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    m_importar = new QPushButton(QStringLiteral("&Importar"), this);
    m_importar->setObjectName(QStringLiteral("btnImportar"));
    // Disabled until a preview succeeds.
    m_importar->setEnabled(false);
    m_cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(m_importar);
    botoes->addWidget(m_cancelar);
    principal->addLayout(botoes);

    connect(procurar, &QPushButton::clicked, this, &TfrmImportaBalancete::procurarArquivo);
    connect(m_arquivo, &QLineEdit::editingFinished, this, &TfrmImportaBalancete::arquivoEscolhido);
    // Format and encoding both change what the sample shows. Separator and column choices do not,
    // because the sample holds raw lines.
    connect(m_formato, &QComboBox::currentIndexChanged, this, &TfrmImportaBalancete::mostrarCsv);
    connect(m_codificacao, &QComboBox::currentIndexChanged, this, &TfrmImportaBalancete::mostrarCsv);
    connect(m_visualizar, &QPushButton::clicked, this, &TfrmImportaBalancete::btnVisualizarClick);
    connect(m_importar, &QPushButton::clicked, this, &TfrmImportaBalancete::btnImportarClick);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_associar, &QPushButton::clicked, this, &TfrmImportaBalancete::btnAssociarClick);
    // The row number is also the index into m_previa.semLinha, so choosing a row puts that
    // account's code in the rule field.
    connect(m_semLinha, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha >= 0 && linha < m_previa.semLinha.size())
            m_origem->setText(m_previa.semLinha.at(linha).codigo);
    });
    // Any change of what is read asks for a new preview before anything is written.
    auto invalidar = [this] { m_importar->setEnabled(false); };
    // textChanged also fires when definirArquivo() sets the text, not only when the user types.
    connect(m_trimestre, &QComboBox::currentIndexChanged, this, invalidar);
    connect(m_formato, &QComboBox::currentIndexChanged, this, invalidar);
    connect(m_arquivo, &QLineEdit::textChanged, this, invalidar);
}

// editingFinished fires only on user editing, so a file set in code runs the detection itself.
void TfrmImportaBalancete::definirArquivo(const QString &arquivo)
{
    m_arquivo->setText(arquivo);
    arquivoEscolhido();
}

void TfrmImportaBalancete::definirTrimestre(const QDate &trimestre)
{
    // A quarter not in the list leaves the current choice as it is.
    const int i = m_trimestre->findData(trimestre);
    if (i >= 0)
        m_trimestre->setCurrentIndex(i);
}

void TfrmImportaBalancete::procurarArquivo()
{
    // Starts from the typed path. A cancelled choice returns empty and changes nothing.
    const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Importar Balancete"), m_arquivo->text(),
                                                         QStringLiteral("ECD ou CSV (*.txt *.ecd *.csv);;Todos (*)"));
    if (!arquivo.isEmpty())
        definirArquivo(arquivo);
}

void TfrmImportaBalancete::arquivoEscolhido()
{
    const QString arquivo = m_arquivo->text();
    if (arquivo.isEmpty())
        return;
    // A file that does not start as an ECD is treated as CSV, whatever its contents.
    const bool ecd = LeitorEcd::pareceEcd(arquivo);
    m_formato->setCurrentIndex(ecd ? 0 : 1);
    if (!ecd && !MapaContas::carregarOpcoesCsv(m_db, m_codOper)) {
        // The file's own look, until the user says otherwise.
        OpcoesCsv o = opcoesCsv();
        o.utf8 = LeitorCsv::detectarUtf8(arquivo);
        o.separador = LeitorCsv::detectarSeparador(arquivo, o.utf8);
        o.decimal = o.separador == u',' ? u'.' : u',';
        mostrarOpcoesCsv(o);
    } else if (!ecd) {
        // With saved choices, only the encoding is detected again, since it belongs to the file
        // rather than to the operator.
        m_codificacao->setCurrentIndex(LeitorCsv::detectarUtf8(arquivo) ? 1 : 0);
    }
    // Called even though setting the format may already have called it, because the index may not
    // have changed while the file did.
    mostrarCsv();
}

void TfrmImportaBalancete::mostrarCsv()
{
    const bool csv = m_formato->currentData().toString() == QLatin1String("csv");
    m_grupoCsv->setVisible(csv);
    if (!csv || m_arquivo->text().isEmpty())
        return;
    // A file that cannot be read says why where its lines would be.
    try {
        // Shows six lines read in the chosen encoding, joined with line breaks.
        m_amostra->setPlainText(LeitorCsv::primeirasLinhas(m_arquivo->text(), m_codificacao->currentIndex() == 1, 6).join(u'\n'));
    } catch (const ErroImportacao &e) {
        m_amostra->setPlainText(e.texto());
    }
}

OpcoesCsv TfrmImportaBalancete::opcoesCsv() const
{
    OpcoesCsv o;
    // Each combo keeps its character as item data, so the first character is the mark itself.
    o.separador = m_separador->currentData().toString().at(0);
    o.decimal = m_decimal->currentData().toString().at(0);
    o.cabecalho = m_cabecalho->isChecked();
    o.utf8 = m_codificacao->currentIndex() == 1;
    o.colunaCodigo = m_colCodigo->value() - 1;
    o.colunaDescricao = m_colDescricao->value() - 1;
    o.colunaSaldo = m_colSaldo->value() - 1;
    o.colunaDebito = m_colDebito->value() - 1;
    o.colunaCredito = m_colCredito->value() - 1;
    o.colunaIndicador = m_colIndicador->value() - 1;
    return o;
}

void TfrmImportaBalancete::mostrarOpcoesCsv(const OpcoesCsv &o)
{
    // Any separator other than ',' shows as ';', and any decimal other than '.' shows as ','.
    m_separador->setCurrentIndex(o.separador == u',' ? 1 : 0);
    m_decimal->setCurrentIndex(o.decimal == u'.' ? 1 : 0);
    m_cabecalho->setChecked(o.cabecalho);
    m_codificacao->setCurrentIndex(o.utf8 ? 1 : 0);
    m_colCodigo->setValue(o.colunaCodigo + 1);
    m_colDescricao->setValue(o.colunaDescricao + 1);
    m_colSaldo->setValue(o.colunaSaldo + 1);
    m_colDebito->setValue(o.colunaDebito + 1);
    m_colCredito->setValue(o.colunaCredito + 1);
    m_colIndicador->setValue(o.colunaIndicador + 1);
}

bool TfrmImportaBalancete::ler()
{
    if (m_arquivo->text().trimmed().isEmpty()) {
        MostraErro(QStringLiteral("Escolha o arquivo do balancete."), this);
        return false;
    }
    // An empty list means the operator has no quarters to import into.
    if (m_trimestre->currentIndex() < 0) {
        MostraErro(QStringLiteral("A operadora não tem trimestre cadastrado: inclua o trimestre no Quadro 11."), this);
        return false;
    }
    const QDate trimestre = m_trimestre->currentData().toDate();
    const bool csv = m_formato->currentData().toString() == QLatin1String("csv");
    try {
        // A new import is built on each read, so a failed read never leaves half the state of the
        // previous one.
        auto importacao = std::make_unique<ImportacaoBalancete>(m_db, m_codOper, trimestre);
        if (csv) {
            importacao->definirBalancete(LeitorCsv::ler(m_arquivo->text(), opcoesCsv(), trimestre));
            importacao->definirOpcoesCsv(opcoesCsv());
        } else {
            importacao->definirBalancete(LeitorEcd::ler(m_arquivo->text(), trimestre));
        }
        // The rules are copied in before previa(), so the preview uses the rules as they are now,
        // including ones added by Associar.
        importacao->mapa() = m_mapa;
        m_previa = importacao->previa();
        // m_previa and m_importacao change only when everything above succeeded.
        m_importacao = std::move(importacao);
        return true;
    } catch (const ErroImportacao &e) {
        MostraErro(e.texto() + QStringLiteral("\rNada foi gravado."), this);
    } catch (const ErroBanco &e) {
        MostraErro(e.textoCompleto(), this);
    }
    m_importacao.reset();
    return false;
}

void TfrmImportaBalancete::btnVisualizarClick()
{
    // Disabled first, so a failed read leaves Importar off.
    m_importar->setEnabled(false);
    if (!ler())
        return;
    mostrarPrevia();
    m_importar->setEnabled(true);
}

void TfrmImportaBalancete::mostrarPrevia()
{
    // Clearing to zero rows first drops every item of the previous preview before the new row
    // count is set.
    m_linhas->setRowCount(0);
    m_linhas->setRowCount(static_cast<int>(m_previa.linhas.size()));
    m_destino->clear();
    for (int i = 0; i < m_previa.linhas.size(); ++i) {
        const LinhaPrevia &l = m_previa.linhas.at(i);
        m_linhas->setItem(i, 0, celula(quadroDoTipo(l.tipo)));
        m_linhas->setItem(i, 1, celula(l.referencia));
        m_linhas->setItem(i, 2, celula(l.descricao));
        m_linhas->setItem(i, 3, celula(l.importado.texto(), true));
        m_linhas->setItem(i, 4, celula(l.armazenado.texto(), true));
        m_linhas->setItem(i, 5, celula(l.editavel ? QString::number(l.contas) : QString(), true));
        // Lines that are not editable are shown in bold and are left out of m_destino, so rules
        // can only point to editable lines.
        if (!l.editavel) {
            QFont negrito = m_linhas->font();
            negrito.setBold(true);
            for (int c = 0; c < 6; ++c)
                m_linhas->item(i, c)->setFont(negrito);
        } else {
            // The item data is the line's reference, which btnAssociarClick() stores as the rule's
            // destination.
            m_destino->addItem(QStringLiteral("Quadro %1 - %2 %3").arg(quadroDoTipo(l.tipo), l.referencia, l.descricao.trimmed()),
                               l.referencia);
        }
        // The imported value is blue when it differs from the stored one.
        if (l.importado != l.armazenado)
            m_linhas->item(i, 3)->setForeground(QColor(Qt::darkBlue));
    }
    m_linhas->resizeColumnToContents(0);
    m_linhas->resizeColumnToContents(3);
    m_linhas->resizeColumnToContents(4);

    m_semLinha->setRowCount(static_cast<int>(m_previa.semLinha.size()));
    for (int i = 0; i < m_previa.semLinha.size(); ++i) {
        const ContaSemLinha &c = m_previa.semLinha.at(i);
        m_semLinha->setItem(i, 0, celula(c.codigo));
        m_semLinha->setItem(i, 1, celula(c.descricao));
        m_semLinha->setItem(i, 2, celula(TextoSaldo(c.saldo), true));
        m_semLinha->setItem(i, 3, celula(QString::number(c.linha), true));
    }

    // One line per check: "OK" or "DIFERENTE", its name, the value read and the value it is
    // compared with.
    QStringList texto;
    for (const VerificacaoImportacao &v : m_previa.verificacoes)
        texto << QStringLiteral("%1 %2: %3 / %4")
                     .arg(v.ok() ? QStringLiteral("OK       ") : QStringLiteral("DIFERENTE"), v.nome, v.valor.texto(),
                          v.comparado.texto());
    if (!m_previa.semLinha.isEmpty())
        texto << QStringLiteral("%1 conta(s) do arquivo sem linha no plano.").arg(m_previa.semLinha.size());
    m_verificacoes->setText(texto.join(u'\n'));
    // Red whenever semPendencias() is false, which covers failed checks as well as accounts
    // without a line.
    m_verificacoes->setStyleSheet(m_previa.semPendencias() ? QString() : QStringLiteral("color: red;"));
}

void TfrmImportaBalancete::btnAssociarClick()
{
    // Normalized the same way MapaContas stores codes, so "1.1.01" and "1101" name the same rule.
    const QString origem = CodigoSemPontuacao(m_origem->text());
    if (origem.isEmpty() || m_destino->currentIndex() < 0) {
        MostraErro(QStringLiteral("Informe a conta (ou o prefixo) e a linha do plano."), this);
        return;
    }
    // The rule stays only in m_mapa, and a new preview rebuilds the tables and m_destino with it
    // applied.
    m_mapa.definir(origem, m_prefixo->isChecked(), m_destino->currentData().toString());
    btnVisualizarClick();
}

void TfrmImportaBalancete::btnImportarClick()
{
    if (!m_importacao)
        return;
    // With checks that differ or accounts without a line, writing goes ahead only after the user
    // confirms.
    if (!m_previa.semPendencias()
        && !Confirma(QStringLiteral("Há contas sem linha no plano ou verificações com diferença.\rDeseja importar assim mesmo?"),
                     this))
        return;
    try {
        // The rules are copied again, so the rules applied are those of the last preview.
        m_importacao->mapa() = m_mapa;
        const PreviaImportacao gravada = m_importacao->aplicar();
        MostraInformacao(QStringLiteral("Balancete importado: %1 linhas alteradas nos Quadros 11, 12 e 13.")
                             .arg(gravada.alteradas().size()),
                         this);
        // The dialog closes only on success. On an error it stays open with its preview.
        accept();
    } catch (const ErroImportacao &e) {
        MostraErro(e.texto() + QStringLiteral("\rNada foi gravado."), this);
    } catch (const ErroBanco &e) {
        MostraErro(QStringLiteral("Houve erro na gravação.\rTente novamente...\r") + e.mensagem(), this);
    }
}

} // namespace kelpa
