#include "QtWindowSystem.h"

#include "QtMessageBox.h"
#include "QtOpenUrl.h"
#include "QtSingleInstance.h"
#include "QtText.h"
#include "QtWindow.h"

#include <QApplication>
#include <QClipboard>

QtWindowSystem::QtWindowSystem(std::unique_ptr<QApplication> application) : application_(std::move(application)) {}

QtWindowSystem::~QtWindowSystem()
{
    // Undoes requests still open while application_, if owned, exists; members are destroyed after
    // this body.
    while (waitCursors_ > 0)
        EndWaitCursor();
}

int QtWindowSystem::DoModal(int templateId, CWindowEvents& events, CWindow* parent)
{
    // The cast gives null for a null parent or another kind of window, and the dialog then has no
    // parent.
    QtWindow window(templateId, events, dynamic_cast<QtWindow*>(parent));
    const int result = window.exec();
    window.Destroy();
    return result;
}

void QtWindowSystem::BeginWaitCursor()
{
    if (waitCursors_++ == 0)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtWindowSystem::EndWaitCursor()
{
    // An end without a begin is ignored, which keeps the count from going below zero.
    if (waitCursors_ == 0)
        return;
    if (--waitCursors_ == 0)
        QApplication::restoreOverrideCursor();
}

void QtWindowSystem::MessageBox(std::u16string_view text, std::u16string_view caption)
{
    ShowOkMessageBox(nullptr, ToQString(text), ToQString(caption));
}

void QtWindowSystem::OpenUrl(std::u16string_view url, std::function<void()> failed)
{
    OpenUrlInBrowser(ToQString(url), std::move(failed));
}

bool QtWindowSystem::OpenTextFile(const std::string& file)
{
    return OpenLocalFile(QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size())));
}

std::string QtWindowSystem::ProgramFolder() const
{
    return QCoreApplication::applicationDirPath().toLocal8Bit().toStdString();
}

InstanceClaim QtWindowSystem::ClaimInstance()
{
    instance_ = std::make_unique<QtSingleInstance>(QtSingleInstance::DefaultSocketPath());
    return instance_->Claim();
}

void QtWindowSystem::SetClipboardText(std::u16string_view text)
{
    QGuiApplication::clipboard()->setText(ToQString(text));
}
