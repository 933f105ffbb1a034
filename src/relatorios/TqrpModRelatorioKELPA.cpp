/*
 * Adds the system's own header pieces to the generic page. carregarCabecalho reads the operator's
 * name and CNPJ; the centre shows only "KELPA"; the right block gets a three-digit page line and a
 * version line; complementoCabecalho prints the validity label and the operator line under the
 * title.
 */
#include "TqrpModRelatorioKELPA.h"

#include "app/CadastroOperadoras.h"
#include "app/Utilitarios.h"
#include "app/Versao.h"

namespace kelpa {

bool TqrpModRelatorioKELPA::operadoraDePlanos() const
{
    return EhOperadoraDePlanos(operadora());
}

QString TqrpModRelatorioKELPA::codigoComMascara(const QString &codigo)
{
    const QString c = codigo.trimmed();
    // Only a code of six characters after trimming is masked: "123456" becomes "12345-6", and any
    // other code comes back trimmed.
    if (c.size() != 6)
        return c;
    return c.left(5) + QLatin1Char('-') + c.right(1);
}

QString TqrpModRelatorioKELPA::redacao(const QString &texto, bool operadoraDePlanos)
{
    if (operadoraDePlanos)
        return texto;
    QString t = texto;
    // Plain, case-sensitive substring replacement.
    t.replace(QStringLiteral("Contraprestações"), QStringLiteral("Prêmios"));
    t.replace(QStringLiteral("Eventos Indenizáveis"), QStringLiteral("Sinistros"));
    return t;
}

void TqrpModRelatorioKELPA::carregarCabecalho(const QSqlDatabase &db)
{
    // Cleared first, so an operator without identification prints no name or CNPJ left over from
    // an earlier load.
    m_nomeOperadora.clear();
    m_cnpjOperadora.clear();
    if (const auto identificacao = CadastroOperadoras(db).identificacao(operadora())) {
        m_nomeOperadora = identificacao->nome;
        m_cnpjOperadora = identificacao->documento;
    }
}

QStringList TqrpModRelatorioKELPA::nomesCentrais() const
{
    // qrlNomeSistema and qrlNomeDepartamento are hidden on every page.
    return {QStringLiteral("KELPA")};
}

QStringList TqrpModRelatorioKELPA::blocoDireito() const
{
    // Takes the base's lines, replaces the last (page) line with the {pagina3} form and appends
    // the version.
    QStringList linhas = TqrpModRelatorioQOR::blocoDireito();
    linhas.last() = QStringLiteral("Página: {pagina3}");
    linhas << QStringLiteral("Versão: ") + versaoPrograma();
    return linhas;
}

double TqrpModRelatorioKELPA::complementoCabecalho(Banda &b, double y, double largura) const
{
    double altura = 0;
    // An empty validity label adds no height, so the rule and the operator line move up.
    if (!m_vigencia.isEmpty()) {
        b.texto(QRectF(0, y, largura, 4), m_vigencia, Qt::AlignLeft | Qt::AlignTop, EstiloTexto::forte(8.5));
        altura += 4.5;
    }
    // QRShape31 and the operator line.
    b.linha(QLineF(0, y + altura + 0.5, largura, y + altura + 0.5), 0.3, corInstitucional());
    altura += 1.5;
    const QString operadoraTexto = QStringLiteral("Operadora : ") + codigoComMascara(operadora())
                                   + QStringLiteral(" - ") + m_nomeOperadora;
    // The operator text box is narrowed by 52 so that it does not run under the right-aligned
    // CNPJ.
    const double larguraCnpj = 52;
    b.texto(QRectF(0, y + altura, largura - larguraCnpj, 4), operadoraTexto, Qt::AlignLeft | Qt::AlignTop,
            EstiloTexto::forte(8.5));
    if (!m_cnpjOperadora.isEmpty())
        b.rotulo(QRectF(largura - larguraCnpj, y + altura, larguraCnpj, 4),
                 QStringLiteral("CNPJ: ") + FormataDocumento(m_cnpjOperadora), Qt::AlignRight | Qt::AlignTop,
                 EstiloTexto::forte(8.5));
    altura += 4.5;
    return altura;
}

} // namespace kelpa
