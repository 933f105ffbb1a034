/*
 * Loads the administrators of the period in force, ordered by name, and lays out one detail band
 * for each. The first row holds name and CPF, and the second holds office and term. Optional
 * company-body and technical-officer rows follow and make the band taller.
 */
#include "TqrpAdministradores.h"

#include "app/ServicosOperadora.h"
#include "app/Utilitarios.h"
#include "plataforma/FormatoBR.h"

namespace kelpa {

void TqrpAdministradores::carregarDados(const QSqlDatabase &db)
{
    m_periodo = PeriodosQuadroCadastro(db, operadora(), Administradores::tabelas()).periodoEmVigor(dataReferencia());
    m_administradores = m_periodo.isValid()
                            ? Administradores(db, operadora()).Lista(m_periodo, Administradores::Coluna::Nome)
                            : QList<Administrador>{};
    // Sponsorship is read even without a valid period, so it always reflects the current operator.
    m_patrocinada = ServicosOperadora(db, operadora()).AutogestaoPatrocinada();
    setVigencia(m_periodo.isValid() ? QStringLiteral("Vigência :  A partir de ") + FormatoBR::data(m_periodo) : QString());
}

QList<Banda> TqrpAdministradores::corpo(double largura) const
{
    const EstiloTexto rotulo{6.3, false, false, QColor(80, 80, 80)};
    const EstiloTexto valor{8.5, false, false, QColor(0, 0, 0)};
    // The company-body row prints only when Administradores::desdeDe2005 is false for the period.
    const bool mostraOrgao = !Administradores::desdeDe2005(m_periodo);
    // Columns: name and office share the left, CPF and term the right.
    const double xCpf = largura * 0.56;
    const double xFim = largura * 0.78;
    QList<Banda> bandas;
    for (const Administrador &a : m_administradores) {
        Banda b(TipoBanda::Detalhe);
        // Each field is a caption 2.6 mm high with its value 2.8 mm below. Field rows start 7.4 mm
        // apart: 1, 8.4, then 15.8.
        auto campo = [&](double x, double y, double w, const QString &titulo, const QString &texto) {
            b.rotulo(QRectF(x, y, w, 2.6), titulo, Qt::AlignLeft | Qt::AlignTop, rotulo);
            b.texto(QRectF(x, y + 2.8, w, 4), texto, Qt::AlignLeft | Qt::AlignTop, valor);
        };
        campo(1, 1, xCpf - 2, QStringLiteral("Nome"), a.nome.toUpper());
        campo(xCpf, 1, xFim - xCpf - 1, QStringLiteral("CPF"), FormataDocumento(a.cpf));
        // The foreign marker sits in the right column, between the caption and value lines of the
        // first row.
        if (a.estrangeiro)
            b.rotulo(QRectF(xFim, 3.8, largura - xFim - 1, 4), QStringLiteral("[ESTRANGEIRO]"), Qt::AlignLeft | Qt::AlignTop,
                     EstiloTexto::forte(7.5));
        campo(1, 8.4, xCpf - 2, QStringLiteral("Cargo/Função"), a.cargo.toUpper());
        campo(xCpf, 8.4, xFim - xCpf - 1, QStringLiteral("Mandato  Início :"), FormatoBR::data(a.inicioMandato));
        campo(xFim, 8.4, largura - xFim - 1, QStringLiteral("Fim    :"), FormatoBR::data(a.fimMandato));
        // y marks the next free row. With both optional rows, the band height is 15.8 + 7.4 + 5 +
        // 0.6 = 28.8 mm.
        double y = 15.8;
        if (mostraOrgao) {
            campo(1, y, xCpf - 2, QStringLiteral("Órgão :"), a.nomeOrgao);
            y += 7.4;
        }
        // The technical officer's line prints with its row, in the row's colour.
        if (a.responsavelTecnico && !m_patrocinada) {
            b.texto(QRectF(1, y, xCpf - 2, 4), QStringLiteral("RESPONSÁVEL TÉCNICO"), Qt::AlignLeft | Qt::AlignTop,
                    EstiloTexto::forte(8));
            // Type "M" gets a CRM label; any other type gets CRO.
            const QString conselho = a.tipoResponsavel == QLatin1String("M") ? QStringLiteral("CRM: ") : QStringLiteral("CRO: ");
            b.texto(QRectF(xCpf, y, largura - xCpf - 1, 4), conselho + a.conselho, Qt::AlignLeft | Qt::AlignTop, EstiloTexto::forte(8));
            y += 5;
        }
        b.setAltura(y + 0.6);
        bandas << b;
    }
    return bandas;
}

} // namespace kelpa
