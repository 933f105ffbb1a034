// Headers nearly every file of a target includes, compiled once per target. Each group
// is taken only when the target can see it: a logic library has no QtWidgets on its
// include path, so it precompiles only the core and SQL headers.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVariant>

#if __has_include(<QSqlDatabase>)
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#endif

#if __has_include(<QWidget>)
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QWidget>
#endif

// Only the test program sees QtTest; it is also the one that uses GoogleTest.
#if __has_include(<QTest>)
#include <QTest>
#include <gtest/gtest.h>
#endif
