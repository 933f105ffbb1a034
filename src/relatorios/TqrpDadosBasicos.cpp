/*
 * Reads the basic-data period in force on the reference date through DadosBasicosImpressao. It
 * prints an optional "Operadora" section with foundation and staff, then one fixed-height band per
 * responsible professional. mostraFundacao() drives both vazio() and corpo(), so the two agree on
 * what counts as printed.
 */
#include "TqrpDadosBasicos.h"

#include "CamposFormulario.h"
#include "app/Utilitarios.h"
#include "plataforma/FormatoBR.h"

namespace kelpa {

bool TqrpDadosBasicos::vazio() const
{
    if (!m_dados.periodo.isValid())
        return true;
    // The foundation half counts as empty when it is not printed (period from 2005 on), or when it
    // has neither a valid date nor a staff count above zero; a missing count is treated as zero.
    // For example, a 2006 period is empty exactly when it lists no responsibles.
    const bool semFundacao = !mostraFundacao() || (!m_dados.fundacao.isValid() && m_dados.funcionarios.value_or(0) == 0);
    return semFundacao && m_dados.responsaveis.isEmpty();
}

void TqrpDadosBasicos::carregarDados(const QSqlDatabase &db)
{
    m_dados = DadosBasicosImpressao::ler(db, operadora(), dataReferencia());
    // The vigência text stays blank when nothing is in force.
    setVigencia(m_dados.periodo.isValid() ? QStringLiteral("Vigência:  A partir de ") + FormatoBR::data(m_dados.periodo)
                                          : QString());
}

QList<Banda> TqrpDadosBasicos::corpo(double largura) const
{
    QList<Banda> bandas;
    // The trailing blank cell of weight 2 fills the rest of the row, so the two fields keep a
    // quarter of the width each.
    if (mostraFundacao())
        bandas << Formulario::secao(QStringLiteral("Operadora"), largura)
               << Formulario::linha({{QStringLiteral("Fundação da Operadora"), FormatoBR::data(m_dados.fundacao), 1},
                                     {QStringLiteral("Qtde de Funcionários"),
                                      m_dados.funcionarios ? FormatoBR::inteiro(*m_dados.funcionarios) : QString(), 1},
                                     {QString(), QString(), 2}},
                                    largura);

    bandas << Formulario::secao(QStringLiteral("Responsáveis"), largura);
    const EstiloTexto rotulo{6.3, false, false, QColor(80, 80, 80)};
    const EstiloTexto valor{8.5, false, false, QColor(0, 0, 0)};
    // The document column starts at 56% of the width and the registration column at 80%. On a 180
    // mm body that is 100.8 mm and 144 mm.
    const double xDocumento = largura * 0.56;
    const double xRegistro = largura * 0.80;
    // Each band is 13.4 mm high: the role in bold on top, captions at 5.6 mm, values at 8.4 mm.
    for (const ResponsavelImpresso &r : m_dados.responsaveis) {
        Banda b(TipoBanda::Detalhe);
        b.texto(QRectF(1, 1.0, xDocumento - 2, 4), r.tipoDescricao, Qt::AlignLeft | Qt::AlignTop, EstiloTexto::forte(8.5));
        // The foreign marker goes on the role's line, above the document column.
        if (r.estrangeiro)
            b.rotulo(QRectF(xDocumento, 1.0, largura - xDocumento - 1, 4), QStringLiteral("[ESTRANGEIRO]"),
                     Qt::AlignLeft | Qt::AlignTop, EstiloTexto::forte(7.5));
        // Captions follow the kind of person: "Nome"/"CPF" for an individual, "Razão
        // Social"/"CNPJ" otherwise.
        b.rotulo(QRectF(1, 5.6, xDocumento - 2, 2.6), r.pessoaFisica ? QStringLiteral("Nome") : QStringLiteral("Razão Social"),
                 Qt::AlignLeft | Qt::AlignTop, rotulo);
        b.rotulo(QRectF(xDocumento, 5.6, xRegistro - xDocumento - 1, 2.6),
                 r.pessoaFisica ? QStringLiteral("CPF") : QStringLiteral("CNPJ"), Qt::AlignLeft | Qt::AlignTop, rotulo);
        b.rotulo(QRectF(xRegistro, 5.6, largura - xRegistro - 1, 2.6), QStringLiteral("Registro"),
                 Qt::AlignLeft | Qt::AlignTop, rotulo);
        b.texto(QRectF(1, 8.4, xDocumento - 2, 4), r.nome, Qt::AlignLeft | Qt::AlignTop, valor);
        b.texto(QRectF(xDocumento, 8.4, xRegistro - xDocumento - 1, 4), FormataDocumento(r.documento),
                Qt::AlignLeft | Qt::AlignTop, valor);
        b.texto(QRectF(xRegistro, 8.4, largura - xRegistro - 1, 4), r.registro, Qt::AlignLeft | Qt::AlignTop, valor);
        b.setAltura(13.4);
        bandas << b;
    }
    return bandas;
}

} // namespace kelpa
