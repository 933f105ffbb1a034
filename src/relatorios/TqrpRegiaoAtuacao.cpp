/*
 * Lists the municipalities of operation for the registration period in force, under one heading
 * per state, with two names per line. carregarDados reads the registration in force on the
 * reference date, then that period's municipalities and the sponsored flag. corpo starts a new
 * state heading whenever an entry's state differs from the previous entry's, so a state's
 * municipalities print together only when they are adjacent in the list.
 */
#include "TqrpRegiaoAtuacao.h"

#include "GradeColunas.h"
#include "TqrpCadastro.h"
#include "app/ServicosOperadora.h"

namespace kelpa {

void TqrpRegiaoAtuacao::carregarDados(const QSqlDatabase &db)
{
    const CadastroEmVigor cadastro = DadosCadastroImpressao::ler(db, operadora(), dataReferencia());
    m_municipios = DadosCadastroImpressao::municipiosAtuacao(db, operadora(), cadastro.periodo);
    m_patrocinada = ServicosOperadora(db, operadora()).AutogestaoPatrocinada();
    // The label comes from the same TqrpCadastro routine, so it matches Quadro 1 for the same
    // period.
    setVigencia(cadastro.periodo.isValid() ? TqrpCadastro::rotuloVigencia(cadastro.periodo, operadoraDePlanos())
                                           : QString());
}

QList<Banda> TqrpRegiaoAtuacao::corpo(double largura) const
{
    // Two equal, untitled columns hold the paired names.
    const GradeColunas g({{QString(), 1}, {QString(), 1}}, largura);
    QList<Banda> bandas;
    // The index advances by one or two at the end of each pass, not in the loop header.
    for (qsizetype i = 0; i < m_municipios.size();) {
        const MunicipioAtuacao &primeiro = m_municipios.at(i);
        if (i == 0 || m_municipios.at(i - 1).uf != primeiro.uf) {
            Banda estado(TipoBanda::CabecalhoGrupo);
            // A missing state name falls back to the bare code; otherwise the heading reads as the
            // name followed by the code in parentheses.
            const QString nome = primeiro.nomeUf.isEmpty() ? primeiro.uf
                                                           : primeiro.nomeUf + QStringLiteral(" (") + primeiro.uf
                                                                 + QLatin1Char(')');
            estado.texto(QRectF(0, 2.0, largura, 4.2), nome, Qt::AlignLeft | Qt::AlignBottom, EstiloTexto::forte(9));
            estado.linha(QLineF(0, 6.6, largura, 6.6), 0.2, QColor(120, 120, 120));
            estado.setAltura(7.4);
            estado.repetirNaQuebra();
            bandas << estado;
        }
        // The second name of a line only when it belongs to the same state.
        QStringList linha{primeiro.municipio};
        // With states SP, SP, SP, RJ, the output is two SP lines (two names, then one) and one RJ
        // line. The last name of a state never pairs with the first name of the next state.
        if (i + 1 < m_municipios.size() && m_municipios.at(i + 1).uf == primeiro.uf) {
            linha << m_municipios.at(i + 1).municipio;
            i += 2;
        } else {
            i += 1;
        }
        bandas << g.linha(linha);
    }
    return bandas;
}

} // namespace kelpa
