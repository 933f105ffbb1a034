#include "Comandos.h"

#include "analise/ComparacaoTrimestres.h"
#include "analise/ExportacaoAnalise.h"
#include "analise/SeriesTrimestrais.h"
#include "app/Configuracao.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "plataforma/CaminhosPrograma.h"
#include "plataforma/FormatoBR.h"

#include <QRegularExpression>
#include <algorithm>

namespace kelpa::cli {

int comandoAnalyze(ContextoCli &ctx, const QStringList &args)
{
    using namespace analise;
    const Opcoes opcoes(args, {QStringLiteral("--dir"), QStringLiteral("--operator"), QStringLiteral("--quarter"),
                               QStringLiteral("--format"), QStringLiteral("--threshold")},
                        {});
    if (!opcoes.ok() || !opcoes.posicionais().isEmpty()) {
        ctx.err << "kelpa-cli analyze: " << (opcoes.ok() ? QStringLiteral("argumento inesperado") : opcoes.erro()) << Qt::endl;
        return UsoInvalido;
    }
    if (!opcoes.tem(QStringLiteral("--operator"))) {
        ctx.err << "kelpa-cli analyze: informe --operator CODIGO" << Qt::endl;
        return UsoInvalido;
    }
    QString codigo = opcoes.valor(QStringLiteral("--operator")).trimmed();
    codigo.remove(u'-').remove(u'.');
    static const QRegularExpression seisDigitos(QStringLiteral("^[0-9]{6}$"));
    if (!seisDigitos.match(codigo).hasMatch()) {
        ctx.err << "kelpa-cli analyze: o código da operadora deve ter 6 algarismos: " << opcoes.valor(QStringLiteral("--operator"))
                << Qt::endl;
        return UsoInvalido;
    }
    const QString formato = opcoes.tem(QStringLiteral("--format")) ? opcoes.valor(QStringLiteral("--format")).toLower()
                                                                   : QStringLiteral("csv");
    if (formato != QLatin1String("csv") && formato != QLatin1String("json")) {
        ctx.err << "kelpa-cli analyze: --format deve ser csv ou json" << Qt::endl;
        return UsoInvalido;
    }
    double limiar = ComparacaoTrimestres::kLimiarPadrao;
    if (opcoes.tem(QStringLiteral("--threshold"))) {
        const auto v = FormatoBR::lerValor(opcoes.valor(QStringLiteral("--threshold")));
        if (!v || *v < 0) {
            ctx.err << "kelpa-cli analyze: --threshold deve ser um percentual não negativo" << Qt::endl;
            return UsoInvalido;
        }
        limiar = *v;
    }
    QDate trimestre;
    if (opcoes.tem(QStringLiteral("--quarter"))) {
        const auto d = FormatoBR::lerData(opcoes.valor(QStringLiteral("--quarter")));
        if (!d || d->day() != 1 || (d->month() - 1) % 3 != 0) {
            ctx.err << "kelpa-cli analyze: --quarter deve ser o primeiro dia de um trimestre (dd/mm/aaaa): "
                    << opcoes.valor(QStringLiteral("--quarter")) << Qt::endl;
            return UsoInvalido;
        }
        trimestre = *d;
    }
    const QString diretorio = opcoes.tem(QStringLiteral("--dir")) ? Configuracao::NormalizaDiretorio(opcoes.valor(QStringLiteral("--dir")))
                                                                  : ctx.diretorio;
    if (!CaminhosPrograma::existe(diretorio, CaminhosPrograma::nomeBanco())) {
        ctx.err << "kelpa-cli analyze: não há base de dados em " << diretorio << Qt::endl;
        return UsoInvalido;
    }
    try {
        auto conexao = ConexaoBanco::abrir(CaminhosPrograma::localizar(diretorio, CaminhosPrograma::nomeBanco()));
        const QSqlDatabase db = conexao->db();
        const SeriesTrimestrais series = SeriesTrimestrais::ler(db, codigo);
        if (series.vazia()) {
            ctx.err << "kelpa-cli analyze: a operadora " << codigo << " não tem trimestres em " << diretorio << Qt::endl;
            return UsoInvalido;
        }
        if (!trimestre.isValid())
            trimestre = series.pontos().last().trimestre;
        const bool guardado = std::any_of(series.pontos().cbegin(), series.pontos().cend(),
                                          [&](const PontoTrimestre &p) { return p.trimestre == trimestre; });
        if (!guardado) {
            ctx.err << "kelpa-cli analyze: a operadora " << codigo << " não tem o trimestre " << FormatoBR::data(trimestre) << Qt::endl;
            return UsoInvalido;
        }
        const QList<ComparacaoTrimestres> comparacoes{
            ComparacaoTrimestres::comparar(db, codigo, trimestre, ComparacaoTrimestres::Base::TrimestreAnterior, limiar),
            ComparacaoTrimestres::comparar(db, codigo, trimestre, ComparacaoTrimestres::Base::MesmoTrimestreAnoAnterior, limiar)};
        if (formato == QLatin1String("json")) {
            ctx.out << QString::fromUtf8(ExportacaoAnalise::json(codigo, series, comparacoes));
        } else {
            // Three tables one after the other, a blank line between them.
            ctx.out << ExportacaoAnalise::csvSeries(series);
            for (const ComparacaoTrimestres &c : comparacoes)
                ctx.out << "\n" << ExportacaoAnalise::csvComparacao(c);
        }
        ctx.out.flush();
    } catch (const ErroBanco &e) {
        ctx.err << "kelpa-cli analyze: " << e.textoCompleto() << Qt::endl;
        return FalhaInterna;
    }
    return Sucesso;
}

} // namespace kelpa::cli
