/*
 * Keeps a process-wide map from action number to the factory that builds that quadro's frame. The
 * map lives in a function-local static, so it exists before the first registrar call, whatever the
 * order of static initialization. Registering a number again replaces its factory, and numbers
 * come back in ascending order.
 */
#include "RegistroQuadros.h"

namespace kelpa {

QMap<int, RegistroQuadros::Fabrica> &RegistroQuadros::fabricas()
{
    static QMap<int, Fabrica> mapa;
    return mapa;
}

void RegistroQuadros::registrar(int numero, Fabrica fabrica)
{
    fabricas().insert(numero, std::move(fabrica));
}

bool RegistroQuadros::disponivel(int numero)
{
    return fabricas().contains(numero);
}

QList<int> RegistroQuadros::numeros()
{
    return fabricas().keys();
}

TfraModeloQuadroPeriodo *RegistroQuadros::criar(int numero, ContextoQuadro &contexto, const QString &tipoConta, QWidget *pai)
{
    const auto it = fabricas().constFind(numero);
    // An unknown number gives nullptr instead of throwing.
    return it == fabricas().constEnd() ? nullptr : (*it)(contexto, tipoConta, pai);
}

void RegistroQuadros::limpar()
{
    fabricas().clear();
}

QString RegistroQuadros::mensagemIndisponivel()
{
    return QStringLiteral("Este quadro ainda não está disponível nesta versão do KELPA.");
}

} // namespace kelpa
