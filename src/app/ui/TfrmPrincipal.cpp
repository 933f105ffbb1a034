/*
 * Main window: a header naming the operator, a navigation bar of grouped buttons, a status panel,
 * menus, and the startup and connection sequence. `montarAcoes` creates one action per step, each
 * carrying a quadro tag and an account type as properties. The bar and menus then fetch those
 * actions by name with `acao`, so the same action drives every button and menu item. Quadro
 * actions end in `AbreQuadro`, conclusion and backup entries in `executarPasso`, which runs
 * functions registered with `setPasso`. `HabilitaAcoes` and `HabilitaTransmissao` keep the enabled
 * state and the sending gate in line with the connection, operator and validation.
 * `atualizarSituacao` refreshes the status panel.
 */
#include "TfrmPrincipal.h"

#include "Avisos.h"
#include "CampoCnpj.h"
#include "DialogosOperadora.h"
#include "MensagemDlg.h"
#include "TfrmBackupRestore.h"
#include "TfrmCopiaBase.h"
#include "TfrmSelecionaDiretorio.h"
#include "TfrmSenhaServidor.h"

#include "app/CompactacaoBanco.h"
#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "app/Inicializacao.h"
#include "app/ServicosOperadora.h"
#include "app/SituacaoOperadora.h"
#include "app/TabelaQuadros.h"
#include "app/Utilitarios.h"
#include "app/Versao.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/ErroBanco.h"
#include "esquema/ChavesIdentificacao.h"
#include "plataforma/CaminhosPrograma.h"
#include "plataforma/FormatoBR.h"
#include "AjudaJanela.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtDebug>

namespace kelpa {

namespace {

// Property names set on each action: the quadro number and its account type, read back by
// `AbreQuadro` and `HabilitaAcoes`.
const char *const kTag = "tag";
const char *const kTipoConta = "tipoConta";

// Header boxes only display data: read-only and never focused. A click is handled by this window's
// `eventFilter`, installed by the caller. Width 0 leaves the box free to stretch, as the name box
// does.
QLineEdit *caixaCabecalho(QWidget *pai, const QString &nome, int largura)
{
    auto *caixa = new QLineEdit(pai);
    caixa->setObjectName(nome);
    caixa->setReadOnly(true);
    caixa->setFocusPolicy(Qt::NoFocus);
    caixa->setCursor(Qt::PointingHandCursor);
    caixa->setToolTip(QStringLiteral("Ao clicar o usuário terá acesso a janela \"operadora\" podendo escolher entre as "
                                     "operadoras já cadastradas ou cadastrar nova operadora"));
    if (largura > 0)
        caixa->setFixedWidth(largura);
    return caixa;
}

QLabel *rotuloCabecalho(const QString &texto, QWidget *pai)
{
    auto *rotulo = new QLabel(texto, pai);
    QPalette p = rotulo->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    rotulo->setPalette(p);
    QFont f = rotulo->font();
    f.setBold(true);
    rotulo->setFont(f);
    return rotulo;
}

} // namespace

// `montarAcoes` runs first because the header's navigation bar and the menus look actions up by
// name.
TfrmPrincipal::TfrmPrincipal(EstadoTrabalho &estado, DtConexao &dados, QWidget *parent)
    : QMainWindow(parent)
    , m_estado(estado)
    , m_dados(dados)
{
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Kelpa %1").arg(versaoPrograma()));
    setWindowIcon(QIcon(logotipoKelpa(64)));
    montarAcoes();
    montarCabecalho();
    montarMenus();
    // The backup steps are registered here, so `executarPasso` finds a function for them.
    setPasso(Passo::BackupGerar, [this](QWidget *) { Gerar1Click(); });
    setPasso(Passo::BackupRecuperar, [this](QWidget *) { Recuperar1Click(); });
    setMinimumSize(808, 580);
    resize(808, 580);
}

void TfrmPrincipal::Gerar1Click()
{
    TfrmBackupRestore dialogo(TfrmBackupRestore::Modo::Gerar, m_estado, m_dados, CaminhosPrograma::arquivoIni(), this);
    dialogo.exec();
}

void TfrmPrincipal::Recuperar1Click()
{
    // The dialog lives in its own block, so it is destroyed before the reconnection; only its flag
    // is carried out.
    bool reconectar = false;
    {
        TfrmBackupRestore dialogo(TfrmBackupRestore::Modo::Recuperar, m_estado, m_dados, CaminhosPrograma::arquivoIni(), this);
        dialogo.exec();
        reconectar = dialogo.conexaoFechada();
    }
    // Opened as at start: a restored database of an older version is upgraded, and
    // the header and the sending gate follow what it holds.
    if (reconectar && Conecta()) {
        HabilitaAcoes(0);
        HabilitaTransmissao();
    }
}

// Each action is recorded in `m_acoes`, which `HabilitaAcoes` walks. An empty hint makes the
// tooltip the caption and leaves the status tip empty.
QAction *TfrmPrincipal::novaAcao(const QString &nome, int tag, const QString &categoria, const QString &legenda, const QString &dica)
{
    auto *a = new QAction(legenda, this);
    a->setObjectName(nome);
    a->setProperty(kTag, tag);
    a->setProperty("categoria", categoria);
    a->setToolTip(dica.isEmpty() ? legenda : dica);
    a->setStatusTip(dica);
    m_acoes << a;
    return a;
}

// Searches a joined copy of both lists by object name; an unknown name gives null.
QAction *TfrmPrincipal::acao(const QString &nome) const
{
    for (QAction *a : m_acoes + m_acoesAjuda)
        if (a->objectName() == nome)
            return a;
    return nullptr;
}

void TfrmPrincipal::montarAcoes()
{
    struct Definicao {
        const char *nome;
        const char *categoria;
        const char *legenda;
        const char *dica; // of the steps that open no quadro; a quadro's comes from the table
    };
    // When `TabelaQuadros` knows the action's name, its tag, title and account type are used.
    // Otherwise the action gets tag 0, the hint from this table and an empty account type.
    static const Definicao definicoes[] = {
        {"actCadastro", "Dados Cadastrais", "Cadastro", ""},
        {"actDadosBasicos", "Dados Cadastrais", "Dados Básicos", ""},
        {"actAdministradores", "Dados Cadastrais", "Administradores", ""},
        {"actRepresentante", "Dados Cadastrais", "&Representante", ""},
        {"actAcionistas", "Dados Cadastrais", "Ac&ionistas/Quotistas", ""},
        {"actControladas", "Dados Cadastrais", "Controladas/Coligadas", ""},
        {"actDependencias", "Dados Cadastrais", "D&ependências", ""},
        {"actRelDadosCadastrais", "Dados Cadastrais", "&Dados Cadastrais", ""},
        {"actReceitasPlanos", "Receitas e Despesas", "&Contraprestações Líquidas do Trimestre", ""},
        {"actDespesasComerc", "Receitas e Despesas", "&Despesas de Comercialização do Trimestre", ""},
        {"actEventosIndenizaveisLiq", "Receitas e Despesas", "Eventos Indenizáveis Líquidos do Trimestre", ""},
        {"actRelReceitaDesp", "Receitas e Despesas", "&Receitas e Despesas", ""},
        {"actResumoIndenizaveisLiquidos", "Receitas e Despesas", "Resumo Eventos &Indenizáveis Líquidos do Trimestre", ""},
        {"ActCadastroPFJ", "Geral e MenuItem", "Pessoas Físicas", ""},
        {"actReceitasProvSUS", "Receitas e Despesas", "Receitas Provenientes do &SUS do Trimestre", ""},
        {"actBalancoAtivo", "Demonstrações", "Balanço Patrimonial - &Ativo", ""},
        {"actBalancoPassivo", "Demonstrações", "Balanço Patrimonial - &Passivo", ""},
        {"actResultadoPeriodo", "Demonstrações", "&Demonstrações do Resultado do Exercício", ""},
        {"actFluxoCaixa", "Demonstrações", "Fluxo de Caixa", ""},
        {"actDistribIdadeSaldo", "Demonstrações", "Distribuição por Idade de Saldos", ""},
        {"actLucrosPrejuizos", "Demonstrações", "Lucros ou Prejuízos", ""},
        {"actRelDemonstracoes", "Demonstrações", "D&emonstrações", ""},
        {"actProvisoesTecnicas", "Demonstrações", "Provisões Técnicas", ""},
        {"actValidacao", "Conclusão", "&Validar os dados ...", ""},
        {"actTransmitir", "Conclusão", "&Transmitir pela Internet ...", "Transmissão pela Internet"},
        {"actGerarDisquete", "Conclusão", "Gerar &Disquete...", ""},
        {"actAnalise", "Conclusão", "&Análise dos Trimestres ...", "Análise dos Trimestres"},
        {"actCadAtivos", "Geral e MenuItem", "Ativos", ""},
        {"actCadImoveis", "Geral e MenuItem", "Imóveis", ""},
        {"actAtivosVinculados", "Geral e MenuItem", "Ativos &Vinculados", ""},
        {"actRelDadosPAI", "Geral e MenuItem", "Relatórios", ""},
        {"ActInfoGerais", "Conclusão", "Informações Gerais", ""},
        {"actPessoaJuridica", "Geral e MenuItem", "Pessoas Jurídicas", ""},
    };
    for (const Definicao &d : definicoes) {
        const QString nome = QLatin1String(d.nome);
        // What the action opens, and the hint naming it, are the table of quadros'.
        const LinhaQuadro *quadro = TabelaQuadros::porAcao(nome);
        QAction *a = novaAcao(nome, quadro ? quadro->tag : 0, QString::fromUtf8(d.categoria), QString::fromUtf8(d.legenda),
                              quadro ? quadro->titulo : QString::fromUtf8(d.dica));
        a->setProperty(kTipoConta, quadro ? quadro->tipoConta : QString());
    }
    // Four conclusion names go through `executarPasso`; every other action opens the quadro whose
    // tag and account type it carries.
    for (QAction *a : std::as_const(m_acoes)) {
        const QString nome = a->objectName();
        if (nome == QLatin1String("actValidacao"))
            connect(a, &QAction::triggered, this, [this] { executarPasso(Passo::Validacao); });
        else if (nome == QLatin1String("actTransmitir"))
            connect(a, &QAction::triggered, this, [this] { executarPasso(Passo::Transmitir); });
        else if (nome == QLatin1String("actGerarDisquete"))
            connect(a, &QAction::triggered, this, [this] { executarPasso(Passo::GerarDisquete); });
        else if (nome == QLatin1String("actAnalise"))
            connect(a, &QAction::triggered, this, [this] { executarPasso(Passo::Analise); });
        else
            connect(a, &QAction::triggered, this, [this, a] {
                AbreQuadro(a->property(kTag).toInt(), a->property(kTipoConta).toString());
            });
    }
    // The conclusion steps, without the mouse.
    acao(QStringLiteral("actValidacao"))->setShortcut(QKeySequence(Qt::Key_F9));
    acao(QStringLiteral("actTransmitir"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    acao(QStringLiteral("actGerarDisquete"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // The tips as built are kept, so `informarEnvioFechado` can append a block reason and later
    // restore them.
    for (const char *nome : {"actTransmitir", "actGerarDisquete"}) {
        QAction *a = acao(QLatin1String(nome));
        a->setProperty("dicaOriginal", a->toolTip());
        a->setProperty("statusOriginal", a->statusTip());
    }
    // Four help actions get tags 100 to 103 and stay disabled. The loop leaves `tag` at 104 for
    // the manual.
    const char *ajudas[] = {"&Contents", "&Topic Search", "&Help on Help", "Help Context"};
    int tag = 100;
    for (const char *legenda : ajudas) {
        auto *a = new QAction(QString::fromLatin1(legenda), this);
        a->setObjectName(QStringLiteral("actAjuda%1").arg(tag));
        a->setProperty(kTag, tag++);
        a->setEnabled(false);
        m_acoesAjuda << a;
    }
    // The manual is the one help this program has: always at hand, F1 included.
    auto *manual = new QAction(QStringLiteral("&Manual ..."), this);
    manual->setObjectName(QStringLiteral("actAjuda%1").arg(tag));
    manual->setProperty(kTag, tag);
    manual->setShortcut(QKeySequence(Qt::Key_F1));
    manual->setShortcutContext(Qt::WindowShortcut);
    manual->setStatusTip(QStringLiteral("Abre o manual do KELPA na página desta janela."));
    connect(manual, &QAction::triggered, this, [this] { AjudaJanela::mostrar(AjudaJanela::paginaDe(this), this); });
    // Added to the window as well as to a menu, so F1 works whenever this window is active.
    addAction(manual);
    // Appended last on purpose: the Ajuda menu and `HabilitaAcoes` find the manual as
    // `m_acoesAjuda.last()`.
    m_acoesAjuda << manual;
}

void TfrmPrincipal::montarCabecalho()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlCentral"));
    central->setAutoFillBackground(true);
    QPalette branco = central->palette();
    branco.setColor(QPalette::Window, Qt::white);
    central->setPalette(branco);

    auto *cabecalho = new QWidget(central);
    cabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    cabecalho->setAutoFillBackground(true);
    QPalette verde = cabecalho->palette();
    verde.setColor(QPalette::Window, QColor(52, 115, 34));
    cabecalho->setPalette(verde);
    m_codigo = caixaCabecalho(cabecalho, QStringLiteral("edtcodigo"), 72);
    m_nome = caixaCabecalho(cabecalho, QStringLiteral("edtDescricao"), 0);
    m_cnpj = caixaCabecalho(cabecalho, QStringLiteral("edtCNPJ"), 140);
    CampoCnpj::aplicar(m_cnpj);
    // The code box, and only the code box, names the current operator.
    connect(m_codigo, &QLineEdit::textChanged, this, [this](QString texto) { m_estado.setCodOper(texto.remove(u'-').trimmed()); });
    // Clicks on any of the three boxes are caught by `eventFilter` to open operator selection.
    for (QLineEdit *caixa : {m_codigo, m_nome, m_cnpj})
        caixa->installEventFilter(this);
    auto *linha = new QHBoxLayout(cabecalho);
    linha->setContentsMargins(6, 4, 6, 4);
    linha->addWidget(rotuloCabecalho(QStringLiteral("Registro QOR"), cabecalho));
    linha->addWidget(m_codigo);
    linha->addWidget(rotuloCabecalho(QStringLiteral("Operadora"), cabecalho));
    linha->addWidget(m_nome, 1);
    linha->addWidget(rotuloCabecalho(QStringLiteral("CNPJ:"), cabecalho));
    linha->addWidget(m_cnpj);

    // Built here because the body layout below needs `m_navegacao`; `montarSituacao` is likewise
    // called before `m_pnlSituacao` is placed.
    montarNavegacao();

    auto *titulo = new QLabel(QStringLiteral("KELPA"), central);
    QFont grande(QStringLiteral("Verdana"));
    grande.setPixelSize(43);
    grande.setBold(true);
    titulo->setFont(grande);
    QPalette azul = titulo->palette();
    azul.setColor(QPalette::WindowText, QColor(0, 106, 122));
    titulo->setPalette(azul);
    titulo->setAlignment(Qt::AlignCenter);
    auto *subtitulo = new QLabel(tituloCompletoProduto(), central);
    subtitulo->setAlignment(Qt::AlignCenter);
    m_versao = new QLabel(QStringLiteral("Versão: %1").arg(versaoPrograma()), central);
    m_versao->setObjectName(QStringLiteral("RxLblSistemaVersao"));
    m_versao->setAlignment(Qt::AlignCenter);
    auto *logo = new QLabel(central);
    logo->setPixmap(logotipoKelpa(96));
    logo->setAlignment(Qt::AlignCenter);

    montarSituacao(central);
    auto *direita = new QVBoxLayout;
    direita->setContentsMargins(16, 8, 16, 8);
    direita->addStretch(1);
    direita->addWidget(logo);
    direita->addWidget(titulo);
    direita->addWidget(subtitulo);
    direita->addWidget(m_versao);
    direita->addSpacing(12);
    direita->addWidget(m_pnlSituacao);
    direita->addStretch(1);
    auto *corpo = new QHBoxLayout;
    corpo->addWidget(m_navegacao);
    corpo->addLayout(direita, 1);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(cabecalho);
    layout->addLayout(corpo, 1);
    setCentralWidget(central);

    // Left, stretching: the base in use. Right, permanent: why sending is blocked, empty when it
    // is allowed.
    m_base = new QLabel(this);
    statusBar()->addWidget(m_base, 1);
    m_lblSituacaoEnvio = new QLabel(this);
    m_lblSituacaoEnvio->setObjectName(QStringLiteral("lblSituacaoEnvio"));
    statusBar()->addPermanentWidget(m_lblSituacaoEnvio);
}

void TfrmPrincipal::montarSituacao(QWidget *pai)
{
    auto *grupo = new QGroupBox(QStringLiteral("Situação da operadora"), pai);
    grupo->setObjectName(QStringLiteral("pnlSituacao"));
    auto *grade = new QGridLayout(grupo);
    grade->setColumnStretch(1, 1);
    // Each row is a bold right-aligned caption and a wrapping, selectable value label in column 1,
    // which takes the spare width; the value label is returned.
    const auto linha = [&](int i, const QString &titulo, const char *nome) {
        auto *rotulo = new QLabel(titulo, grupo);
        QFont f = rotulo->font();
        f.setBold(true);
        rotulo->setFont(f);
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignTop);
        auto *valor = new QLabel(grupo);
        valor->setObjectName(QLatin1String(nome));
        valor->setWordWrap(true);
        valor->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grade->addWidget(rotulo, i, 0);
        grade->addWidget(valor, i, 1);
        return valor;
    };
    m_lblTrimestres = linha(0, QStringLiteral("Trimestres:"), "lblTrimestres");
    m_lblValidacao = linha(1, QStringLiteral("Última validação:"), "lblUltimaValidacao");
    m_lblEnvio = linha(2, QStringLiteral("Último envio:"), "lblUltimoEnvio");
    m_lblProximoPasso = linha(3, QStringLiteral("Próximo passo:"), "lblProximoPasso");
    m_pnlSituacao = grupo;
    // Hidden until `atualizarSituacao` finds a connection, an operator and readable data.
    m_pnlSituacao->setVisible(false);
}

void TfrmPrincipal::atualizarSituacao()
{
    // Guards calls made before `montarSituacao` has built the panel.
    if (!m_pnlSituacao)
        return;
    if (!m_dados.conectado() || m_estado.codOper().isEmpty()) {
        m_pnlSituacao->setVisible(false);
        return;
    }
    SituacaoEnvio s;
    try {
        // A database error while reading hides the panel instead of showing partial figures.
        s = SituacaoOperadora(m_dados.db(), m_estado.codOper()).ler();
    } catch (const ErroBanco &) {
        m_pnlSituacao->setVisible(false);
        return;
    }
    // Month to quarter: August is month 8, (8 - 1) / 3 + 1 = 3, giving "3º Trimestre de" plus the
    // year.
    const auto trimestre = [](const QDate &d) {
        return QStringLiteral("%1º Trimestre de %2").arg((d.month() - 1) / 3 + 1).arg(d.year());
    };
    // Zero, one and several quarters get their own wording; with several, the first and last are
    // shown as a range.
    if (s.trimestres == 0)
        m_lblTrimestres->setText(QStringLiteral("nenhum trimestre armazenado"));
    else if (s.trimestres == 1)
        m_lblTrimestres->setText(QStringLiteral("1 trimestre armazenado (%1)").arg(trimestre(s.ultimoTrimestre)));
    else
        m_lblTrimestres->setText(QStringLiteral("%1 trimestres armazenados, do %2 ao %3")
                                     .arg(s.trimestres)
                                     .arg(trimestre(s.primeiroTrimestre), trimestre(s.ultimoTrimestre)));
    if (!s.ultimaValidacao.isValid()) {
        m_lblValidacao->setText(QStringLiteral("nenhuma validação registrada"));
    } else {
        // Example: 2 errors and 1 warning give "2 erros, 1 aviso"; warnings are left out when
        // there are none.
        QString resultado = s.errosValidacao == 0 ? QStringLiteral("sem erros")
                            : s.errosValidacao == 1 ? QStringLiteral("1 erro")
                                                    : QStringLiteral("%1 erros").arg(s.errosValidacao);
        if (s.avisosValidacao > 0)
            resultado += s.avisosValidacao == 1 ? QStringLiteral(", 1 aviso") : QStringLiteral(", %1 avisos").arg(s.avisosValidacao);
        m_lblValidacao->setText(QStringLiteral("%1 - %2").arg(FormatoBR::data(s.ultimaValidacao), resultado));
    }
    // Generation and transmission are listed only when recorded, joined with "; "; the protocol is
    // added only when present.
    QStringList envios;
    if (s.ultimaGeracao.isValid())
        envios << QStringLiteral("arquivo gerado em %1 (%2)").arg(FormatoBR::data(s.ultimaGeracao), s.arquivoGerado);
    if (s.ultimaTransmissao.isValid())
        envios << (s.protocolo.isEmpty()
                       ? QStringLiteral("transmitido em %1").arg(FormatoBR::data(s.ultimaTransmissao))
                       : QStringLiteral("transmitido em %1, protocolo %2").arg(FormatoBR::data(s.ultimaTransmissao), s.protocolo));
    m_lblEnvio->setText(envios.isEmpty() ? QStringLiteral("nenhum envio registrado") : envios.join(QStringLiteral("; ")));
    m_lblProximoPasso->setText(SituacaoOperadora::proximoPasso(s));
    m_pnlSituacao->setVisible(true);
}

void TfrmPrincipal::montarNavegacao()
{
    struct Botao {
        const char *legenda;
        const char *acao;
        QStyle::StandardPixmap icone;
    };
    struct Grupo {
        const char *titulo;
        QList<Botao> botoes;
    };
    // Each group becomes a page of the toolbox and each entry a button bound to the action of that
    // name. The names must match those created in `montarAcoes`.
    const QList<Grupo> grupos = {
        {"Dados Cadastrais",
         {{"Cadastro", "actCadastro", QStyle::SP_FileDialogInfoView},
          {"Dados Básicos", "actDadosBasicos", QStyle::SP_FileDialogDetailedView},
          {"Administradores", "actAdministradores", QStyle::SP_DirHomeIcon},
          {"Representante", "actRepresentante", QStyle::SP_DirHomeIcon},
          {"Acionistas/\nQuotistas", "actAcionistas", QStyle::SP_DirHomeIcon},
          {"Controladas/\nColigadas", "actControladas", QStyle::SP_DirLinkIcon},
          {"Dependências", "actDependencias", QStyle::SP_DirIcon},
          {"Impressão", "actRelDadosCadastrais", QStyle::SP_FileDialogContentsView}}},
        {"Receitas e Despesas",
         {{"Contraprestações / \nPrêmios", "actReceitasPlanos", QStyle::SP_ArrowUp},
          {"Receitas Prove-\nnientes do SUS", "actReceitasProvSUS", QStyle::SP_ArrowUp},
          {"Eventos / Sinistros", "actEventosIndenizaveisLiq", QStyle::SP_ArrowDown},
          {"Resumos Eventos \nIndenizáveis Líquidos", "actResumoIndenizaveisLiquidos", QStyle::SP_ArrowDown},
          {"Despesas de\nComercialização", "actDespesasComerc", QStyle::SP_ArrowDown},
          {"Impressão", "actRelReceitaDesp", QStyle::SP_FileDialogContentsView}}},
        {"Demonstrações",
         {{"Balanço Patrimonial \nAtivo", "actBalancoAtivo", QStyle::SP_FileIcon},
          {"Balanço Patrimonial\nPassivo", "actBalancoPassivo", QStyle::SP_FileIcon},
          {"Demonstrações \ndo Resultado \ndo Exercício", "actResultadoPeriodo", QStyle::SP_FileIcon},
          {"Lucros ou\nPrejuízos", "actLucrosPrejuizos", QStyle::SP_FileIcon},
          {"Provisões\nTécnicas", "actProvisoesTecnicas", QStyle::SP_FileIcon},
          {"Ativos\nVínculados", "actAtivosVinculados", QStyle::SP_FileIcon},
          {"Fluxo de\nCaixa", "actFluxoCaixa", QStyle::SP_FileIcon},
          {"Distribuição por\nIdade de Saldos", "actDistribIdadeSaldo", QStyle::SP_FileIcon},
          {"Impressão", "actRelDemonstracoes", QStyle::SP_FileDialogContentsView}}},
        {"Diversos", {{"Informações\nGerais", "ActInfoGerais", QStyle::SP_MessageBoxInformation}}},
        {"Conclusão",
         {{"Validação", "actValidacao", QStyle::SP_DialogApplyButton},
          {"Transmitir pela\nInternet", "actTransmitir", QStyle::SP_DriveNetIcon},
          {"Análise", "actAnalise", QStyle::SP_FileDialogListView}}},
    };
    // Created without a parent; the body layout in `montarCabecalho` gives it one.
    m_navegacao = new QToolBox;
    m_navegacao->setObjectName(QStringLiteral("barraNavegacao"));
    m_navegacao->setFixedWidth(190);
    for (const Grupo &g : grupos) {
        auto *pagina = new QWidget;
        auto *coluna = new QVBoxLayout(pagina);
        coluna->setSpacing(2);
        for (const Botao &b : g.botoes) {
            auto *botao = new QToolButton(pagina);
            QAction *a = acao(QLatin1String(b.acao));
            // The picture belongs to the action, so the button keeps it when the action changes.
            a->setIcon(style()->standardIcon(b.icone));
            botao->setDefaultAction(a);
            botao->setText(QString::fromUtf8(b.legenda));
            botao->setIconSize(QSize(28, 28));
            botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            botao->setAutoRaise(true);
            botao->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            // setDefaultAction copies the action's text; keep the bar's own label when the action changes.
            connect(a, &QAction::changed, botao, [botao, legenda = QString::fromUtf8(b.legenda)] { botao->setText(legenda); });
            coluna->addWidget(botao);
        }
        coluna->addStretch(1);
        // Each page scrolls vertically only, so long groups fit the fixed 190-pixel width.
        auto *rolagem = new QScrollArea;
        rolagem->setWidget(pagina);
        rolagem->setWidgetResizable(true);
        rolagem->setFrameShape(QFrame::NoFrame);
        rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_navegacao->addItem(rolagem, QString::fromUtf8(g.titulo));
    }
    // A newly opened group is scrolled back to its top.
    connect(m_navegacao, &QToolBox::currentChanged, this, [this](int i) {
        if (auto *rolagem = qobject_cast<QScrollArea *>(m_navegacao->widget(i)))
            rolagem->ensureVisible(0, 0);
    });
}

void TfrmPrincipal::montarMenus()
{
    QMenu *arquivo = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    // A false result means the selection dialog asked to end the program.
    arquivo->addAction(QStringLiteral("&Selecionar Operadora ..."), this, [this] {
        if (!selecionarOperadora())
            close();
    });
    QMenu *imprimir = arquivo->addMenu(QStringLiteral("&Imprimir"));
    imprimir->addAction(acao(QStringLiteral("actRelDadosCadastrais")));
    imprimir->addAction(acao(QStringLiteral("actRelReceitaDesp")));
    imprimir->addAction(acao(QStringLiteral("actRelDemonstracoes")));
    imprimir->addAction(acao(QStringLiteral("actAnalise")));
    QMenu *cadastrar = arquivo->addMenu(QStringLiteral("&Cadastrar"));
    cadastrar->addAction(acao(QStringLiteral("ActCadastroPFJ")));
    cadastrar->addAction(acao(QStringLiteral("actPessoaJuridica")));
    cadastrar->addSeparator();
    cadastrar->addAction(acao(QStringLiteral("actCadAtivos")));
    cadastrar->addAction(acao(QStringLiteral("actCadImoveis")));
    cadastrar->addSeparator();
    cadastrar->addAction(acao(QStringLiteral("actRelDadosPAI")));
    // Does nothing unless an import function has been set in `m_importaBalancete`.
    QAction *importa = arquivo->addAction(QStringLiteral("Importar Balancete..."), this, [this] {
        if (m_importaBalancete)
            m_importaBalancete(this);
    });
    importa->setObjectName(QStringLiteral("actImportarBalancete"));
    arquivo->addSeparator();
    QAction *diretorio = arquivo->addAction(QStringLiteral("Selecionar &diretório da rede ..."), this,
                                            &TfrmPrincipal::Selecionardiretriodarede1Click);
    diretorio->setObjectName(QStringLiteral("Selecionardiretriodarede1"));
    arquivo->addSeparator();
    QMenu *backup = arquivo->addMenu(QStringLiteral("&Backup ..."));
    // Backup goes through `executarPasso`, so the actions are disabled while it runs and the
    // registered step functions are used.
    QAction *gerar = backup->addAction(QStringLiteral("&Gerar"), this, [this] { executarPasso(Passo::BackupGerar); });
    gerar->setObjectName(QStringLiteral("Gerar1"));
    gerar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    QAction *recuperar = backup->addAction(QStringLiteral("&Recuperar"), this, [this] { executarPasso(Passo::BackupRecuperar); });
    recuperar->setObjectName(QStringLiteral("Recuperar1"));
    recuperar->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    QAction *copiar = arquivo->addAction(QStringLiteral("Co&piar base de dados..."), this, [this] {
        // The copy dialog is opened directly: no step lookup, no action locking and no
        // reconnection afterwards.
        TfrmCopiaBase dialogo(m_dados, this);
        dialogo.exec();
    });
    copiar->setObjectName(QStringLiteral("actCopiarBase"));
    arquivo->addSeparator();
    arquivo->addAction(QStringLiteral("Sai&r"), this, &QWidget::close);

    QMenu *editar = menuBar()->addMenu(QStringLiteral("&Editar"));
    QMenu *cadastrais = editar->addMenu(QStringLiteral("&Dados Cadastrais"));
    for (const char *nome : {"actCadastro", "actDadosBasicos", "actAdministradores", "actRepresentante", "actAcionistas",
                             "actControladas", "actDependencias"})
        cadastrais->addAction(acao(QLatin1String(nome)));
    QMenu *receitas = editar->addMenu(QStringLiteral("&Receitas e Despesas"));
    for (const char *nome : {"actReceitasPlanos", "actReceitasProvSUS", "actEventosIndenizaveisLiq",
                             "actResumoIndenizaveisLiquidos", "actDespesasComerc"})
        receitas->addAction(acao(QLatin1String(nome)));
    QMenu *demonstracoes = editar->addMenu(QStringLiteral("D&emonstrações"));
    for (const char *nome : {"actBalancoAtivo", "actBalancoPassivo", "actResultadoPeriodo", "actProvisoesTecnicas",
                             "actAtivosVinculados", "actFluxoCaixa", "actDistribIdadeSaldo", "actLucrosPrejuizos"})
        demonstracoes->addAction(acao(QLatin1String(nome)));

    QMenu *conclusao = menuBar()->addMenu(QStringLiteral("&Conclusão"));
    conclusao->addAction(acao(QStringLiteral("actValidacao")));
    conclusao->addSeparator();
    conclusao->addAction(acao(QStringLiteral("actTransmitir")));
    conclusao->addSeparator();
    conclusao->addAction(acao(QStringLiteral("actGerarDisquete")));

    // Alt+A is Arquivo's; Ajuda answers Alt+J, as on most desktops.
    QMenu *ajuda = menuBar()->addMenu(QStringLiteral("A&juda"));
    // Only the manual appears in the menu; the four disabled help actions are kept out.
    ajuda->addAction(m_acoesAjuda.last());
    ajuda->addSeparator();
    ajuda->addAction(QStringLiteral("&Sobre"), this, [this] {
        TFrmSobre_Kelpa sobre(this);
        sobre.exec();
    });
}

void TfrmPrincipal::setPasso(Passo passo, PassoFn fn)
{
    // Registering a step again replaces its earlier function.
    m_passos.insert(passo, std::move(fn));
}

// Returns false only when the program should end: the directory choice was refused, or operator
// selection asked to close. A failed connection still returns true.
bool TfrmPrincipal::iniciar()
{
    const QString ini = CaminhosPrograma::arquivoIni();
    const auto decisao = Inicializacao::prepararConfiguracao(m_estado, ini, CaminhosPrograma::home());
    if (decisao.pedirDiretorio) {
        bool pronto = false;
        // A first-start function set in `m_primeiroInicio` takes the place of the directory
        // dialog.
        if (m_primeiroInicio) {
            pronto = m_primeiroInicio(this);
        } else {
            TfrmSelecionaDiretorio dialogo(m_estado, ini, this);
            pronto = dialogo.exec() == QDialog::Accepted;
        }
        // The configuration is read again whatever the outcome, so the state matches what the
        // dialog wrote.
        m_estado.configuracao().LeConfiguracao(ini);
        if (!pronto)
            return false;
    }
    // A server keeps its own house; only the file is compacted at start.
    if (m_estado.configuracao().baseDados().isEmpty()) {
        // Only the file database is compacted, under a wait cursor.
        const QString arquivo = CaminhosPrograma::localizar(m_estado.diretorioBase(), CaminhosPrograma::nomeBanco());
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        CompactacaoBanco::CompactaBase(arquivo);
        QGuiApplication::restoreOverrideCursor();
    }
    if (!Conecta()) {
        // Without a connection `HabilitaAcoes` disables every action in `m_acoes`, since each
        // needs `m_dados.conectado()`.
        HabilitaAcoes(999);
        return true; // the user may still pick another directory from the menu
    }
    ativarDadosCadastrais();
    const QString configurada = m_estado.configuracao().operadora();
    // Selection is asked for when the configured operator is not usable in the database; the
    // header is cleared first.
    if (Inicializacao::precisaEscolherOperadora(configurada, m_dados.lerOperadora(configurada))) {
        limparCabecalho();
        if (!selecionarOperadora())
            return false;
    }
    // The duplicate-row notice and the sending gate come after the operator is settled, because
    // both use `codOper`.
    avisarLinhasRepetidas();
    HabilitaTransmissao();
    return true;
}

void TfrmPrincipal::avisarLinhasRepetidas()
{
    const QString codigo = m_estado.codOper();
    if (!m_dados.conectado() || codigo.isEmpty())
        return;
    try {
        if (!ChavesIdentificacao::duplicidades(m_dados.db(), codigo).isEmpty())
            MensagemDlg(ChavesIdentificacao::avisoLinhasRepetidas(codigo), TipoMensagem::Cuidado, BotaoMensagem::Ok, {}, {},
                        this);
    } catch (const ErroBanco &e) {
        // Only a notice: the program works the same without it.
        qWarning() << "Procura de linhas repetidas não concluída:" << e.textoCompleto();
    }
}

bool TfrmPrincipal::Conecta()
{
    // A server that wants a password gets it asked for; a refused one is asked again,
    // three times at most, and the user may give up (the program stays without a base).
    constexpr int tentativasSenha = 3;
    for (int tentativa = 0;; ++tentativa) {
        // Each pass pushes one wait cursor and every path restores it once, so the override stack
        // stays balanced.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            m_dados.Conecta();
            break;
        } catch (const ErroBanco &e) {
            QGuiApplication::restoreOverrideCursor();
            const QString servidor = m_estado.configuracao().baseDados();
            // Asking is only for a configured server whose error is a refused password. A file
            // base, or any other error, goes straight to the failure message.
            if (!servidor.isEmpty() && ConexaoBanco::senhaRecusada(e) && tentativa < tentativasSenha) {
                // The first prompt explains why it appears; later ones repeat the server's refusal
                // text.
                const QString aviso = tentativa == 0 ? QStringLiteral("O servidor pede a senha para abrir a base de dados.")
                                                     : e.mensagem();
                TfrmSenhaServidor pergunta(servidor, aviso, this);
                // Cancelling the prompt falls through to the failure path below.
                if (pergunta.exec() == QDialog::Accepted) {
                    m_dados.setSenhaServidor(pergunta.senha());
                    continue;
                }
            }
            // Clearing the header also empties `codOper` through the code box's `textChanged`.
            limparCabecalho();
            m_base->setText(QStringLiteral("Sem base de dados"));
            MensagemDlg(e.textoCompleto(), TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
            return false;
        }
    }
    QGuiApplication::restoreOverrideCursor();
    m_base->setText(QStringLiteral("Base: %1").arg(m_dados.descricaoBanco()));
    preencherCabecalho();
    return true;
}

void TfrmPrincipal::preencherCabecalho()
{
    const QString configurada = m_estado.configuracao().operadora();
    // Filled from the database, not from the boxes. If the configured operator needs choosing, the
    // header is cleared instead.
    const IdentidadeOperadora operadora = m_dados.lerOperadora(configurada);
    if (Inicializacao::precisaEscolherOperadora(configurada, operadora)) {
        limparCabecalho();
        return;
    }
    m_nome->setText(operadora.nome);
    m_cnpj->setText(FormataDocumento(operadora.cnpj));
    m_estado.setNomeOperadora(operadora.nome);
    // The code goes in last; its `textChanged` updates `codOper` in `m_estado` after the name has
    // been stored.
    m_codigo->setText(FormataCodigoOperadora(operadora.codigo));
}

void TfrmPrincipal::limparCabecalho()
{
    m_codigo->clear();
    m_nome->clear();
    m_cnpj->clear();
}

void TfrmPrincipal::ativarDadosCadastrais()
{
    m_navegacao->setCurrentIndex(0);
}

bool TfrmPrincipal::selecionarOperadora()
{
    // Without a connection there is nothing to choose, and true keeps the program running.
    if (!m_dados.conectado())
        return true;
    TfrmSelecionaOperadora dialogo(m_estado, m_dados, CaminhosPrograma::arquivoIni(), this);
    const int resultado = dialogo.exec();
    // The request to end the program is checked before the result; otherwise, accepted or not, the
    // header, navigation and sending gate are refreshed.
    if (dialogo.encerrarPrograma())
        return false;
    if (resultado == QDialog::Accepted)
        m_estado.configuracao().LeConfiguracao(CaminhosPrograma::arquivoIni());
    preencherCabecalho();
    ativarDadosCadastrais();
    HabilitaTransmissao();
    return true;
}

void TfrmPrincipal::Selecionardiretriodarede1Click()
{
    const QString ini = CaminhosPrograma::arquivoIni();
    {
        // The dialog is destroyed at the end of its block, before the configuration is re-read and
        // the program reconnects.
        TfrmSelecionaDiretorio dialogo(m_estado, ini, this);
        dialogo.exec();
    }
    m_estado.configuracao().LeConfiguracao(ini);
    if (Conecta())
        HabilitaAcoes(0);
}

// Needs a connection and an operator. Every quadro except Cadastro also needs a complete Cadastro.
// The date of the last cadastro is stored in `m_estado` even when the Cadastro is incomplete.
void TfrmPrincipal::AbreQuadro(int numero, const QString &tipoConta, const QDate &periodo)
{
    if (!m_dados.conectado() || m_estado.codOper().isEmpty())
        return;
    try {
        if (numero != TagQuadro::Cadastro) {
            ServicosOperadora servicos(m_dados.db(), m_estado.codOper());
            QDate ultimo;
            const bool completo = servicos.CadastroCompleto(&ultimo);
            m_estado.setDtUltimoCadastro(ultimo);
            if (!completo) {
                MensagemDlg(QStringLiteral("Quadro não disponível. Preencha todos os dados do\rQuadro 1: Cadastro."),
                            TipoMensagem::Erro, BotaoMensagem::Ok, {}, QStringLiteral("Informação"), this);
                return;
            }
        }
    } catch (const ErroBanco &e) {
        MensagemDlg(e.textoCompleto(), TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
        return;
    }
    // While the quadro is open only actions with its tag stay enabled; all are enabled again once
    // the open function returns.
    HabilitaAcoes(numero, tipoConta);
    // The period hook is used only with a valid period and when it is set; otherwise the plain
    // hook runs, and with neither set nothing opens.
    if (periodo.isValid() && m_abreQuadroNoPeriodo) {
        try {
            m_abreQuadroNoPeriodo(numero, tipoConta, periodo, this);
        } catch (const std::exception &e) {
            MensagemDlg(QString::fromUtf8(e.what()), TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
        }
    } else if (m_abreQuadro) {
        try {
            m_abreQuadro(numero, tipoConta, this);
        } catch (const std::exception &e) {
            MensagemDlg(QString::fromUtf8(e.what()), TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
        }
    }
    // Clears any notice the quadro left, enables everything again and re-reads the header from the
    // database.
    ExibeAviso(nullptr, {});
    HabilitaAcoes(0);
    preencherCabecalho();
}

// `numero` 0 enables every action; any other value enables only actions with that tag. Actions
// sharing the `Demonstracoes` tag are told apart by account type, so only the demonstration being
// opened stays on. Without a connection everything is off. `HabilitaTransmissao` then applies the
// sending gate on top.
void TfrmPrincipal::HabilitaAcoes(int numero, const QString &tipoConta)
{
    for (QAction *a : std::as_const(m_acoes)) {
        const int tag = a->property(kTag).toInt();
        bool habilita = numero == 0 || tag == numero;
        if (tag == TagQuadro::Demonstracoes && numero == TagQuadro::Demonstracoes)
            habilita = a->property(kTipoConta).toString() == tipoConta;
        a->setEnabled(habilita && m_dados.conectado());
    }
    // Of the help actions only the manual has content: the others stay disabled.
    for (QAction *a : std::as_const(m_acoesAjuda))
        a->setEnabled(a == m_acoesAjuda.last());
    HabilitaTransmissao();
}

void TfrmPrincipal::HabilitaTransmissao()
{
    QAction *transmitir = acao(QStringLiteral("actTransmitir"));
    QAction *disquete = acao(QStringLiteral("actGerarDisquete"));
    // When `consumirBaseAtualizada` answers true, both send actions close with a request to
    // validate, and the database is not queried.
    if (m_estado.consumirBaseAtualizada()) {
        transmitir->setEnabled(false);
        disquete->setEnabled(false);
        informarEnvioFechado(QStringLiteral("Envio bloqueado: a base de dados foi atualizada. Execute a \"Validação\" "
                                            "antes de transmitir ou gerar o disquete."));
        atualizarSituacao();
        return;
    }
    bool permitido = false;
    QString motivo = QStringLiteral("Envio bloqueado: selecione a operadora e a base de dados.");
    // No connection or no operator keeps the default reason and leaves sending closed.
    if (m_dados.conectado() && !m_estado.codOper().isEmpty()) {
        try {
            permitido = ServicosOperadora(m_dados.db(), m_estado.codOper()).transmissaoPermitida();
            if (!permitido) {
                // Only when sending is refused are the blocking errors counted, to pick the
                // wording: 1 gives "1 erro", 3 gives "3 erros".
                const int erros = SituacaoOperadora(m_dados.db(), m_estado.codOper()).errosImpeditivos();
                motivo = erros == 1 ? QStringLiteral("Envio bloqueado: a validação encontrou 1 erro. "
                                                     "Use \"Validação\" (F9) para vê-lo e corrigi-lo.")
                                    : QStringLiteral("Envio bloqueado: a validação encontrou %1 erros. "
                                                     "Use \"Validação\" (F9) para vê-los e corrigi-los.")
                                          .arg(erros);
            }
        } catch (const ErroBanco &e) {
            // A database error closes sending and shows the error's text as the reason.
            permitido = false;
            motivo = e.textoCompleto();
        }
    }
    transmitir->setEnabled(permitido);
    disquete->setEnabled(permitido);
    // An empty reason restores the original tips and clears the status-bar label.
    informarEnvioFechado(permitido ? QString() : motivo);
    atualizarSituacao();
}

void TfrmPrincipal::informarEnvioFechado(const QString &motivo)
{
    // A disabled action says why it is disabled, on its button, its menu item and the status bar.
    m_motivoEnvio = motivo;
    for (const char *nome : {"actTransmitir", "actGerarDisquete"}) {
        QAction *a = acao(QLatin1String(nome));
        const QString original = a->property("dicaOriginal").toString();
        // The reason is added under the original tooltip, or stands alone when there was none; the
        // status tip shows only the reason.
        a->setToolTip(motivo.isEmpty() ? original : (original.isEmpty() ? motivo : original + u'\n' + motivo));
        a->setStatusTip(motivo.isEmpty() ? a->property("statusOriginal").toString() : motivo);
    }
    if (m_lblSituacaoEnvio)
        m_lblSituacaoEnvio->setText(motivo);
}

void TfrmPrincipal::executarPasso(Passo passo)
{
    // The actions stay disabled while the step runs and are all enabled again at the end,
    // including after an error.
    HabilitaAcoes(999);
    // The analysis only reads: the chart-of-accounts notice does not hold it back.
    const bool sempreExecuta = passo == Passo::BackupGerar || passo == Passo::BackupRecuperar || passo == Passo::Analise;
    bool bloqueado = false;
    if (!sempreExecuta && m_dados.conectado()) {
        try {
            ServicosOperadora servicos(m_dados.db(), m_estado.codOper());
            // The block applies to every checked step except validation of an operator that is not
            // a plans operator. A blocked step runs the `AvisoPlanoContas` step instead.
            bloqueado = servicos.BloqueiaPorPlanoContas() && (passo != Passo::Validacao || m_estado.operadoraDePlanos());
        } catch (const ErroBanco &e) {
            MensagemDlg(e.textoCompleto(), TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, this);
            HabilitaAcoes(0);
            return;
        }
    }
    const Passo efetivo = bloqueado ? Passo::AvisoPlanoContas : passo;
    // An unregistered step yields an empty function, which leads to the "not available" message.
    const auto fn = m_passos.value(efetivo);
    if (fn)
        fn(this);
    else
        MensagemDlg(QStringLiteral("Esta etapa ainda não está disponível nesta versão do KELPA."), TipoMensagem::Informacao,
                    BotaoMensagem::Ok, {}, {}, this);
    HabilitaAcoes(0);
}

void TfrmPrincipal::ExibeAviso(QWidget *controle, const QString &texto)
{
    // Only one notice exists at a time: the old one is deleted later, and a null control or empty
    // text just clears it.
    if (m_aviso)
        m_aviso->deleteLater();
    m_aviso = nullptr;
    if (!controle || texto.isEmpty())
        return;
    m_aviso = new QLabel(controle);
    m_aviso->setObjectName(QStringLiteral("AvisoQuadro"));
    QString normalizado = texto;
    // Both "\r\n" and a lone "\r" become "\n", so the label breaks lines where the text asks.
    normalizado.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    m_aviso->setText(normalizado);
    m_aviso->setAlignment(Qt::AlignCenter);
    m_aviso->setWordWrap(true);
    QFont f(QStringLiteral("Arial Narrow"));
    f.setPixelSize(20);
    f.setBold(true);
    m_aviso->setFont(f);
    QPalette p = m_aviso->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    m_aviso->setPalette(p);
    auto *sombra = new QGraphicsDropShadowEffect(m_aviso);
    sombra->setOffset(2, 2);
    sombra->setBlurRadius(0);
    sombra->setColor(Qt::darkGray);
    m_aviso->setGraphicsEffect(sombra);
    // The notice covers the control's current rectangle and is raised above its other children.
    m_aviso->setGeometry(controle->rect());
    m_aviso->raise();
    m_aviso->show();
}

bool TfrmPrincipal::eventFilter(QObject *objeto, QEvent *evento)
{
    // A press on any header box opens operator selection and is consumed, so the read-only box
    // never handles it.
    if (evento->type() == QEvent::MouseButtonPress && (objeto == m_codigo || objeto == m_nome || objeto == m_cnpj)) {
        if (!selecionarOperadora())
            close();
        return true;
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void TfrmPrincipal::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        evento->accept(); // Esc closes dialogs, never the program
        return;
    }
    QMainWindow::keyPressEvent(evento);
}

} // namespace kelpa
