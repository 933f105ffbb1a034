// icone-png: renders the program's SVG icon into the PNG sizes of the hicolor theme,
// at build time, so that the PNGs never go stale beside the drawing.
//
//   icone-png ICON.svg OUTPUT_DIR SIZE...   (writes OUTPUT_DIR/<size>x<size>/kelpa.png)

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argcQt = 1;
    QGuiApplication app(argcQt, argv);
    QTextStream err(stderr);
    if (argc < 4) {
        err << "uso: icone-png ICONE.svg DIRETORIO TAMANHO..." << Qt::endl;
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        err << "icone-png: SVG inválido: " << argv[1] << Qt::endl;
        return 1;
    }
    const QString saida = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int tamanho = QString::fromLatin1(argv[i]).toInt();
        if (tamanho <= 0)
            return 2;
        QImage imagem(tamanho, tamanho, QImage::Format_ARGB32_Premultiplied);
        imagem.fill(Qt::transparent);
        QPainter pintor(&imagem);
        pintor.setRenderHint(QPainter::Antialiasing);
        svg.render(&pintor);
        pintor.end();
        const QString pasta = QStringLiteral("%1/%2x%2").arg(saida).arg(tamanho);
        if (!QDir().mkpath(pasta) || !imagem.save(pasta + QStringLiteral("/kelpa.png"))) {
            err << "icone-png: não foi possível gravar " << pasta << Qt::endl;
            return 1;
        }
    }
    return 0;
}
