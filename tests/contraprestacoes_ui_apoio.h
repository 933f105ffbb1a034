#pragma once

// Quadro 8 in its host on a copy of the demo database, as the main window opens it:
// shared by the tests that drive it and those that make its saves fail.

#include "demonstracoes_ui_apoio.h"

#include "quadros/base/ui/TfrmExibeQuadro.h"
#include "quadros/receitas_despesas/ui/TframeContraprestacoesLiquidas.h"

#include <QTest>
#include <memory>

namespace kelpa::teste {

class QuadroContraprestacoesTeste : public QuadroEconomicoTeste
{
protected:
    void SetUp() override
    {
        QuadroEconomicoTeste::SetUp();
        TframeContraprestacoesLiquidas::setLimpezaAtiva(estado, false);
    }
    // The host of Quadro 8 (action 9), shown; `quadro` is its frame.
    std::unique_ptr<TfrmExibeQuadro> abrir()
    {
        auto host = std::make_unique<TfrmExibeQuadro>(contexto, 9);
        host->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        quadro = qobject_cast<TframeContraprestacoesLiquidas *>(host->quadro());
        return host;
    }

    TframeContraprestacoesLiquidas *quadro = nullptr;
};

} // namespace kelpa::teste
