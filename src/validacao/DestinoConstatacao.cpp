#include "DestinoConstatacao.h"

#include "app/TabelaQuadros.h"

namespace kelpa {

QDate DestinoConstatacao::periodoDe(const QString &dePeri)
{
    const QString texto = dePeri.trimmed();
    if (texto.size() != 5)
        return {};
    bool anoOk = false;
    bool trimestreOk = false;
    const int ano = texto.left(4).toInt(&anoOk);
    const int trimestre = texto.mid(4, 1).toInt(&trimestreOk);
    if (!anoOk || !trimestreOk || trimestre < 1 || trimestre > 4 || ano < 1900)
        return {};
    return QDate(ano, (trimestre - 1) * 3 + 1, 1);
}

DestinoConstatacao DestinoConstatacao::de(const QString &quadro, const QString &dePeri)
{
    // The findings name quadros by their codes; the main window opens them by the
    // number of their action.
    DestinoConstatacao destino;
    const LinhaQuadro *linha = TabelaQuadros::porCodigoValidacao(quadro);
    if (!linha)
        return destino;
    destino.numero = linha->tag;
    destino.tipoConta = linha->tipoConta;
    destino.periodo = periodoDe(dePeri);
    return destino;
}

} // namespace kelpa
