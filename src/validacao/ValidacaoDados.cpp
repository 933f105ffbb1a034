#include "ValidacaoDados.h"

#include "ContextoValidacao.h"
#include "GravacaoConstatacoes.h"
#include "LeitorContas.h"
#include "LimpezaModalidade.h"
#include "RegrasValidacao.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"

namespace kelpa {

QList<Constatacao> ResultadoValidacao::erros() const
{
    QList<Constatacao> lista;
    for (const Constatacao &c : constatacoes)
        if (c.erro())
            lista << c;
    return lista;
}

QList<Constatacao> ResultadoValidacao::avisos() const
{
    QList<Constatacao> lista;
    for (const Constatacao &c : constatacoes)
        if (!c.erro())
            lista << c;
    return lista;
}

namespace {
constexpr int tentativasOcupada = 3;
} // namespace

ValidacaoDados::ValidacaoDados(const QSqlDatabase &db, QString codOper, bool operadoraDePlanos)
    : m_db(db)
    , m_codOper(std::move(codOper))
    , m_operadoraDePlanos(operadoraDePlanos)
{
}

QList<Constatacao> ValidacaoDados::verificar()
{
    // The rules compare quadros with each other: they all read one moment of the store.
    LeituraConsistente leitura(m_db);
    ContextoValidacao ctx = ContextoValidacao::ler(m_db, m_codOper, m_operadoraDePlanos);
    ctx.progresso = m_progresso;
    QList<LeitorContas::Pedido> pedidos;
    for (const auto &regra : RegrasValidacao::todas())
        if (RegrasValidacao::aplica(regra->alcance(), ctx))
            pedidos << regra->contasLidas(ctx);
    ctx.contas().antecipar(pedidos);
    QList<Constatacao> constatacoes;
    for (const auto &regra : RegrasValidacao::todas()) {
        ctx.avancar();
        if (RegrasValidacao::aplica(regra->alcance(), ctx))
            regra->verificar(ctx, constatacoes);
    }
    return constatacoes;
}

ResultadoValidacao ValidacaoDados::executar()
{
    ResultadoValidacao resultado;
    const GravacaoConstatacoes gravacao(m_db, m_codOper);
    try {
        {
            // Committed before anything else: from here until the run commits, the
            // operator's only finding says the validation is not complete.
            Transacao inicio(m_db);
            gravacao.apagarTodas();
            gravacao.inserir(1, QString::fromLatin1("", 0), GravacaoConstatacoes::mensagemNaoConcluida(), QString(),
                             QStringLiteral("2"), QString());
            inicio.confirmar();
        }
        if (m_progresso)
            m_progresso();

        // Another station's save that touches what the run cleans up makes the run give
        // way (it wrote nothing); it starts again from a fresh snapshot a few times
        // before telling the user the database is busy.
        for (int tentativa = 1;; ++tentativa) {
            try {
                Transacao execucao(m_db, Transacao::Leitura::Instantanea);
                LimpezaModalidade::executar(m_db, m_codOper);
                resultado.constatacoes = verificar();
                gravacao.apagarTodas();
                gravacao.gravar(resultado.constatacoes);
                execucao.confirmar();
                break;
            } catch (const ErroOcupado &) {
                if (tentativa >= tentativasOcupada)
                    throw;
            }
        }
        resultado.concluida = true;
    } catch (const ErroOcupado &e) {
        // Busy is no finding about the data: the user is told to try again.
        resultado.constatacoes.clear();
        resultado.concluida = false;
        resultado.ocupada = true;
        resultado.erro = e.mensagem();
    } catch (const ErroBanco &e) {
        resultado.constatacoes.clear();
        resultado.concluida = false;
        resultado.erro = e.textoCompleto();
    }

    if (!resultado.concluida && !resultado.ocupada) {
        Constatacao naoConcluida;
        naoConcluida.mensagem = GravacaoConstatacoes::mensagemNaoConcluida();
        resultado.constatacoes << naoConcluida;
    }
    try {
        resultado.envioLiberado = resultado.concluida && GravacaoConstatacoes::envioLiberado(m_db, m_codOper);
    } catch (const ErroBanco &e) {
        resultado.envioLiberado = false;
        if (resultado.erro.isEmpty())
            resultado.erro = e.textoCompleto();
    }
    return resultado;
}

} // namespace kelpa
