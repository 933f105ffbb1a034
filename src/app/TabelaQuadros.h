#pragma once

#include <QList>
#include <QString>

namespace kelpa {

// The number a main-window action carries: the modal host opens the frame registered
// under it. The three statements share one frame, told apart by the account kind.
struct TagQuadro {
    enum : int {
        Cadastro = 1,
        DadosBasicos = 2,
        Administradores = 3,
        Representante = 4,
        Acionistas = 5,
        Controladas = 6,
        Dependencias = 7,
        ImpressaoCadastro = 8,
        Contraprestacoes = 9,
        DespesasComercializacao = 10,
        Eventos = 11,
        ImpressaoReceitasDespesas = 12,
        ResumoEventos = 13,
        PessoasFisicas = 14,
        ReceitasSus = 15,
        Demonstracoes = 16,
        ImpressaoDemonstracoes = 18,
        ProvisoesTecnicas = 19,
        Validacao = 20,
        Ativos = 22,
        Imoveis = 23,
        AtivosVinculados = 24,
        RelatoriosCadastro = 25,
        InformacoesGerais = 26,
        PessoasJuridicas = 27,
        LucrosPrejuizos = 77,
        FluxoCaixa = 78,
        IdadeSaldo = 79,
    };
};

// One thing the program opens or prints, under every name it goes by. A name a row
// does not have is empty.
struct LinhaQuadro {
    int tag = 0;              // the action's number (TagQuadro)
    QString tipoConta;        // "A", "P", "R" for the statements grid
    QString numero;           // the quadro as its title names it ("8A", "12A"); empty for what is not a quadro
    QString chaveRelatorio;   // the printout's key ("8A", "16", "PF", "VALIDACAO")
    QString codigoValidacao;  // what a finding writes in DE_VLDC_QUAD_UM ("08", "09A")
    QString acao;             // the main window's action ("actReceitasPlanos")
    QString titulo;           // the action's hint ("Quadro 8: Contraprestações / Prêmios")
    QString tituloImpressao;  // the printout's name ("Quadro 8: Contraprestações/Prêmios do Trimestre")
    bool passo = false;       // a conclusion step the main window runs itself, not a frame

    bool ehQuadro() const { return !numero.isEmpty(); }
};

// The one list of quadros, with a lookup by each of their names. Every lookup gives
// nullptr for a name no row has.
class TabelaQuadros
{
public:
    static const QList<LinhaQuadro> &linhas();

    // The statements (tag 16) need the account kind; any other tag ignores it.
    static const LinhaQuadro *porTag(int tag, const QString &tipoConta = {});
    static const LinhaQuadro *porAcao(const QString &acao);
    // "9A", "9a", "09-A" and "Quadro 9A" name the same quadro.
    static const LinhaQuadro *porNumero(const QString &numero);
    // "15a", "Quadro 15A", a quadro's title ("Quadro 15A: Distribuição por Idade de
    // Saldos"), "validação" and "Imóveis" find their printout's key.
    static const LinhaQuadro *porChaveRelatorio(const QString &chave);
    static QString normalizarChaveRelatorio(const QString &chave);
    // A finding's code as written, also without the zero or with the dash ("9A", "09-A").
    static const LinhaQuadro *porCodigoValidacao(const QString &codigo);
};

} // namespace kelpa
