/*
 * Loads the persons of one kind that are in force on the reference date, and lays each one out as
 * a detail band, optionally followed by an address sub-band. carregarDados fills m_pessoas and
 * dates the validity label; corpo then lays out that list. Both option flags are read at the time
 * they apply: m_mostraInativos while loading, and both flags again at layout. Positions are in the
 * band's units, and the columns sit at fixed fractions of the width.
 */
#include "TqrpPessoas.h"

#include "app/Utilitarios.h"
#include "plataforma/FormatoBR.h"

#include <algorithm>

namespace kelpa {

namespace {

// Captions print small and grey above each value, and values print larger and in black; the campo
// lambda applies both styles.
const EstiloTexto kRotulo{6.3, false, false, QColor(80, 80, 80)};
const EstiloTexto kValor{8.5, false, false, QColor(0, 0, 0)};

// Adds a hyphen after the fifth character only when the postal code has exactly eight characters,
// so 01310100 prints as 01310-100; any other length prints as stored.
QString cepImpresso(const QString &cep)
{
    return cep.size() == 8 ? cep.left(5) + QLatin1Char('-') + cep.mid(5) : cep;
}

} // namespace

// A foreign phone gets the DDI prefix and any other phone gets DDD. The parts are trimmed and
// joined by two spaces, and the extension is appended only when it is non-blank after trimming.
QString TqrpPessoas::textoTelefone(const Telefone &t)
{
    QString texto = (t.exterior() ? QStringLiteral("DDI : ") : QStringLiteral("DDD : ")) + t.codigo().trimmed() + QStringLiteral("  ")
                    + t.numero.trimmed();
    if (!t.ramal.trimmed().isEmpty())
        texto += QStringLiteral("  Ramal: ") + t.ramal.trimmed();
    return texto;
}

void TqrpPessoas::carregarDados(const QSqlDatabase &db)
{
    m_pessoas.clear();
    // Stays null when no person is kept, which leaves the label empty.
    QDate vigencia;
    for (const PessoaImpressa &p : PessoasImpressao::ler(db, operadora(), tipoPessoa(), dataReferencia())) {
        // Inactive persons are dropped here, not at layout, so vazio() is true when the register
        // holds only inactive persons and the option is off.
        if (p.dados.inativa && !m_mostraInativos)
            continue;
        m_pessoas << p;
        vigencia = std::max(vigencia, p.dados.dataDados);
    }
    // The details printed are those in force on the date: the newest of them dates the report.
    setVigencia(vigencia.isValid() ? rotuloVigencia() + FormatoBR::data(vigencia) : QString());
}

QList<Banda> TqrpPessoas::corpo(double largura) const
{
    // fisicas chooses the second row by the report's kind, while cpf below goes by each person's
    // own type.
    const bool fisicas = tipoPessoa() == QLatin1String("F");
    // The columns start at 56% and 80% of the width. At a width of 190, the document column starts
    // at 106.4 and the situation column at 152.
    const double xDocumento = largura * 0.56;
    const double xSituacao = largura * 0.80;
    QList<Banda> bandas;
    for (const PessoaImpressa &p : m_pessoas) {
        const DadosPessoa &d = p.dados;
        Banda b(TipoBanda::Detalhe);
        // Each field is a caption 2.6 high with its value placed 2.8 below it, both at the same x
        // and width.
        auto campo = [](Banda &banda, double x, double y, double w, const QString &titulo, const QString &texto) {
            banda.rotulo(QRectF(x, y, w, 2.6), titulo, Qt::AlignLeft | Qt::AlignTop, kRotulo);
            banda.texto(QRectF(x, y + 2.8, w, 4), texto, Qt::AlignLeft | Qt::AlignTop, kValor);
        };
        // Each row names its own kind of document.
        const bool cpf = d.tipo != QLatin1String("J");
        campo(b, 1, 1, xDocumento - 2, cpf ? QStringLiteral("Nome") : QStringLiteral("Razão Social"), d.nome.toUpper());
        campo(b, xDocumento, 1, xSituacao - xDocumento - 1, cpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ"),
              FormataDocumento(d.documento));
        // The foreign marker sits on the value line of the document column, 28 units in, in bold.
        if (d.estrangeiro)
            b.rotulo(QRectF(xDocumento + 28, 3.8, xSituacao - xDocumento - 29, 4), QStringLiteral("[ESTRANGEIRO]"),
                     Qt::AlignLeft | Qt::AlignTop, EstiloTexto::forte(7.5));
        // Only active persons are listed when the inactive ones are not asked for: the
        // situation then says nothing and is left out.
        if (m_mostraInativos)
            campo(b, xSituacao, 1, largura - xSituacao - 1, QStringLiteral("Situação :"),
                  d.inativa ? QStringLiteral("Inativo") : QStringLiteral("Ativo"));
        if (fisicas) {
            campo(b, 1, 8.4, xDocumento - 2, QStringLiteral("Nome da Mãe"), d.segundoNome.toUpper());
            campo(b, xDocumento, 8.4, xSituacao - xDocumento - 1, QStringLiteral("Dt. Nascimento"), FormatoBR::data(d.nascimento));
        } else {
            campo(b, 1, 8.4, xDocumento - 2, QStringLiteral("Nome Fantasia"), d.segundoNome.toUpper());
        }
        // All phones share one line, separated by six spaces; a person with no phones prints an
        // empty field under the caption.
        QStringList telefones;
        for (const Telefone &t : p.telefones)
            telefones << textoTelefone(t);
        campo(b, 1, 15.8, largura - 2, QStringLiteral("Telefone(s)"), telefones.join(QStringLiteral("      ")));
        // The fixed height fits three field rows starting at 1, 8.4 and 15.8, each about 6.8 tall.
        b.setAltura(23.0);
        bandas << b;

        // Without details, each person is a single band.
        if (!m_mostraDetalhes)
            continue;
        // The details continue the person's row, in its colour.
        Banda detalhe(TipoBanda::SubDetalhe);
        // The number and complement print as "123 / apto 4", or as the number alone when there is
        // no complement.
        QString numero = d.numero;
        if (!d.complemento.isEmpty())
            numero += QStringLiteral(" / ") + d.complemento;
        // These use the same fractions as the detail band, so the address columns line up under
        // the name, document and situation columns.
        const double xBairro = largura * 0.56;
        const double xCep = largura * 0.80;
        campo(detalhe, 1, 0, xBairro - 2, QStringLiteral("Endereço"), d.logradouro);
        campo(detalhe, xBairro, 0, xCep - xBairro - 1, QStringLiteral("Nº / Complemento"), numero);
        campo(detalhe, xCep, 0, largura - xCep - 1, QStringLiteral("Bairro"), d.bairro);
        campo(detalhe, 1, 7.4, xBairro - 2, QStringLiteral("Município"), d.nomeMunicipio);
        campo(detalhe, xBairro, 7.4, xCep - xBairro - 1, QStringLiteral("UF"), d.uf);
        campo(detalhe, xCep, 7.4, largura - xCep - 1, QStringLiteral("CEP"), cepImpresso(d.cep));
        // Built the same way as textoTelefone but from the person's fax fields. A blank fax number
        // leaves the whole field empty, even when a code is stored.
        const QString fax = d.faxNumero.trimmed().isEmpty()
                                ? QString()
                                : (d.faxExterior ? QStringLiteral("DDI : ") : QStringLiteral("DDD : ")) + d.faxCodigo.trimmed()
                                      + QStringLiteral("  ") + d.faxNumero.trimmed();
        campo(detalhe, 1, 14.8, xBairro - 2, QStringLiteral("E-mail"), d.email);
        campo(detalhe, xBairro, 14.8, largura - xBairro - 1, QStringLiteral("Fax"), fax);
        // The three rows start at 0, 7.4 and 14.8.
        detalhe.setAltura(22.0);
        bandas << detalhe;
    }
    return bandas;
}

} // namespace kelpa
