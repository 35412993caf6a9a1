// Entry point: the application object, the windows in their order, the message loop.
#include <exception>

#include "Forms.h"
#include "TForm1.h"

int main(int argc, char** argv) {
    quenra::TApplication app(argc, argv);
    try {
        quenra::CreateForms();
        quenra::Form1->show();
        quenra::TApplication::exec();
    } catch (const std::exception& e) {
        quenra::TApplication::ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        quenra::TApplication::ShowException(QString());
    }
    quenra::DestroyForms();
    return 0;
}
