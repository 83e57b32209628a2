<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>ContactChooser</name>
    <message>
        <source>Contacts</source>
        <translation>Contactos</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Buscar:</translation>
    </message>
    <message>
        <source>There are no contacts with a phone number on this device. Import them from a vCard file.</source>
        <translation>No hay contactos con número de teléfono en este dispositivo. Impórtelos desde un archivo vCard.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>The contacts cannot be read: %1.</source>
        <translation>No se pueden leer los contactos: %1.</translation>
    </message>
</context>
<context>
    <name>Contacts</name>
    <message>
        <source>(contact could not be read)</source>
        <translation>(no se pudo leer el contacto)</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Copyright (C) 2026<byte value="xd"/>
Velotext developers</source>
        <translation>Copyright (C) 2026<byte value="xd"/>
Los desarrolladores de Velotext</translation>
    </message>
    <message>
        <source>Velotext</source>
        <translation>Velotext</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Drafts</source>
        <translation>Borradores</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Recipients</source>
        <translation>Destinatarios</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Members</source>
        <translation>Miembros</translation>
    </message>
    <message>
        <source>New Member</source>
        <translation>Nuevo miembro</translation>
    </message>
    <message>
        <source>&amp;Member Name:</source>
        <translation>&amp;Nombre del miembro:</translation>
    </message>
    <message>
        <source>&amp;Number:</source>
        <translation>&amp;Número:</translation>
    </message>
    <message>
        <source>Draft</source>
        <translation>Borrador</translation>
    </message>
    <message>
        <source>%d characters</source>
        <translation>Caracteres: %d</translation>
    </message>
    <message>
        <source>Send Status</source>
        <translation>Estado del envío</translation>
    </message>
    <message>
        <source>Message:</source>
        <translation>Mensaje:</translation>
    </message>
    <message>
        <source>Recepients (To):</source>
        <translation>Destinatarios (Para):</translation>
    </message>
    <message>
        <source>Send Successful</source>
        <translation>Envío correcto</translation>
    </message>
    <message>
        <source>The SMS was successfully added to Pocket Outlook&apos;s Outbox folder.<byte value="xd"/>
<byte value="xd"/>
Pocket Outlook was also automatically started so that it can send the message.</source>
        <translation>El SMS se ha añadido a la bandeja de salida de Pocket Outlook.<byte value="xd"/>
<byte value="xd"/>
Pocket Outlook también se ha iniciado para que pueda enviar el mensaje.</translation>
    </message>
</context>
<context>
    <name>MenuBar</name>
    <message>
        <source>, or F10 or the Menu key</source>
        <translation>, o F10 o la tecla Menú</translation>
    </message>
    <message>
        <source>Input panel</source>
        <translation>Panel de entrada</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>Contacts</source>
        <translation>Contactos</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Add from Group</source>
        <translation>Añadir desde un grupo</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vaciar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Drafts</source>
        <translation>Borradores</translation>
    </message>
    <message>
        <source>Clear Message</source>
        <translation>Borrar el mensaje</translation>
    </message>
    <message>
        <source>Add Contact</source>
        <translation>Añadir contacto</translation>
    </message>
    <message>
        <source>Clear Recepients</source>
        <translation>Quitar los destinatarios</translation>
    </message>
    <message>
        <source>Delete Recepient</source>
        <translation>Quitar el destinatario</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Resend to Failed</source>
        <translation>Reenviar a los fallidos</translation>
    </message>
    <message>
        <source>Copy to Message</source>
        <translation>Copiar al mensaje</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>NavigationBar</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>Velotext</source>
        <translation>Velotext</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Drafts</source>
        <translation>Borradores</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Members of group: %s</source>
        <translation>Miembros del grupo: %s</translation>
    </message>
    <message>
        <source>Recipients</source>
        <translation>Destinatarios</translation>
    </message>
    <message>
        <source>Good day to you!</source>
        <translation>¡Buenos días!</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Enviando…</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fallido</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this group and all its members?</source>
        <translation>¿Seguro que desea eliminar este grupo y todos sus miembros?</translation>
    </message>
    <message>
        <source>Are you sure you want to clear?</source>
        <translation>¿Seguro que desea vaciarlo todo?</translation>
    </message>
    <message>
        <source>Do you want to receive delivery notification?<byte value="xd"/>
<byte value="xd"/>
Note: Delivery notification is 1 SMS per recepient.</source>
        <translation>¿Desea recibir una confirmación de entrega?<byte value="xd"/>
<byte value="xd"/>
Nota: cada confirmación de entrega cuesta 1 SMS por destinatario.</translation>
    </message>
    <message>
        <source>Please select a contact</source>
        <translation>Seleccione un contacto</translation>
    </message>
    <message>
        <source>Nothing was sent: the message could not be stored.</source>
        <translation>No se ha enviado nada: no se pudo guardar el mensaje.</translation>
    </message>
    <message>
        <source>Nothing was sent: the recipients could not be read.</source>
        <translation>No se ha enviado nada: no se pudieron leer los destinatarios.</translation>
    </message>
    <message>
        <source>Nothing was sent: no recipient could be read from the contacts.</source>
        <translation>No se ha enviado nada: no se pudo leer ningún destinatario de los contactos.</translation>
    </message>
    <message>
        <source>Nothing was sent: another program is using the message store.</source>
        <translation>No se ha enviado nada: otro programa está usando el almacén de mensajes.</translation>
    </message>
    <message>
        <source>Nothing was sent: the disk is full.</source>
        <translation>No se ha enviado nada: el disco está lleno.</translation>
    </message>
    <message>
        <source>Nothing was sent: the message store cannot be used.</source>
        <translation>No se ha enviado nada: no se puede usar el almacén de mensajes.</translation>
    </message>
    <message>
        <source>The drafts could not be read: %s</source>
        <translation>No se pudieron leer los borradores: %s</translation>
    </message>
    <message>
        <source>The draft could not be saved: %s</source>
        <translation>No se pudo guardar el borrador: %s</translation>
    </message>
    <message>
        <source>The draft could not be deleted: %s</source>
        <translation>No se pudo eliminar el borrador: %s</translation>
    </message>
    <message>
        <source>The groups could not be read: %s</source>
        <translation>No se pudieron leer los grupos: %s</translation>
    </message>
    <message>
        <source>The group could not be saved: %s</source>
        <translation>No se pudo guardar el grupo: %s</translation>
    </message>
    <message>
        <source>The group could not be deleted: %s</source>
        <translation>No se pudo eliminar el grupo: %s</translation>
    </message>
    <message>
        <source>The members could not be read: %s</source>
        <translation>No se pudieron leer los miembros: %s</translation>
    </message>
    <message>
        <source>The members could not be saved: %s</source>
        <translation>No se pudieron guardar los miembros: %s</translation>
    </message>
    <message>
        <source>The members could not be deleted: %s</source>
        <translation>No se pudieron eliminar los miembros: %s</translation>
    </message>
    <message>
        <source>The message could not be saved: %s</source>
        <translation>No se pudo guardar el mensaje: %s</translation>
    </message>
    <message>
        <source>The message could not be read: %s</source>
        <translation>No se pudo leer el mensaje: %s</translation>
    </message>
    <message>
        <source>The draft could not be read: %s</source>
        <translation>No se pudo leer el borrador: %s</translation>
    </message>
    <message>
        <source>The recipient could not be added: %s</source>
        <translation>No se pudo añadir el destinatario: %s</translation>
    </message>
    <message>
        <source>The group&apos;s members could not be added: %s</source>
        <translation>No se pudieron añadir los miembros del grupo: %s</translation>
    </message>
    <message>
        <source>The recipients could not be cleared: %s</source>
        <translation>No se pudieron quitar los destinatarios: %s</translation>
    </message>
    <message>
        <source>The recipient could not be deleted: %s</source>
        <translation>No se pudo quitar el destinatario: %s</translation>
    </message>
    <message>
        <source>Nothing was sent yet.</source>
        <translation>Todavía no se ha enviado nada.</translation>
    </message>
    <message numerus="yes">
        <source>%d waiting</source>
        <translation>
            <numerusform>%d en espera</numerusform>
            <numerusform>%d en espera</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d sent</source>
        <translation>
            <numerusform>%d enviado</numerusform>
            <numerusform>%d enviados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d delivered</source>
        <translation>
            <numerusform>%d entregado</numerusform>
            <numerusform>%d entregados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d failed</source>
        <translation>
            <numerusform>%d fallido</numerusform>
            <numerusform>%d fallidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d unconfirmed</source>
        <translation>
            <numerusform>%d sin confirmar</numerusform>
            <numerusform>%d sin confirmar</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d twice in the list</source>
        <translation>
            <numerusform>%d repetido en la lista</numerusform>
            <numerusform>%d repetidos en la lista</numerusform>
        </translation>
    </message>
    <message>
        <source>no recipients</source>
        <translation>ningún destinatario</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>En espera</translation>
    </message>
    <message>
        <source>Handed on</source>
        <translation>Entregado al transporte</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Enviado</translation>
    </message>
    <message>
        <source>Delivered</source>
        <translation>Entregado</translation>
    </message>
    <message>
        <source>Unconfirmed</source>
        <translation>Sin confirmar</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Repetido</translation>
    </message>
    <message>
        <source>It waits to be handed to the transport.</source>
        <translation>Espera a entregarse al medio de envío.</translation>
    </message>
    <message>
        <source>The transport has it; tmail learns later whether it was sent.</source>
        <translation>El medio de envío lo tiene; tmail sabrá más tarde si se envió.</translation>
    </message>
    <message>
        <source>The transport says it was sent.</source>
        <translation>El medio de envío indica que se envió.</translation>
    </message>
    <message>
        <source>The network says it was delivered.</source>
        <translation>La red indica que se entregó.</translation>
    </message>
    <message>
        <source>It was not sent.</source>
        <translation>No se envió.</translation>
    </message>
    <message>
        <source>It may have been sent, but no one can tell; it is not sent again by itself.</source>
        <translation>Puede que se enviara, pero nadie puede saberlo; no se vuelve a enviar por sí solo.</translation>
    </message>
    <message>
        <source>The same number stands earlier in the message; it gets the message once, there.</source>
        <translation>El mismo número aparece antes en el mensaje; lo recibe una vez, allí.</translation>
    </message>
    <message>
        <source>Number: %s</source>
        <translation>Número: %s</translation>
    </message>
    <message>
        <source>State: %s</source>
        <translation>Estado: %s</translation>
    </message>
    <message>
        <source>Reason: %s</source>
        <translation>Motivo: %s</translation>
    </message>
    <message>
        <source>Attempts: %d</source>
        <translation>Intentos: %d</translation>
    </message>
    <message>
        <source>Queued: %s</source>
        <translation>En cola: %s</translation>
    </message>
    <message>
        <source>Last change: %s</source>
        <translation>Último cambio: %s</translation>
    </message>
    <message>
        <source>Next attempt: %s</source>
        <translation>Próximo intento: %s</translation>
    </message>
    <message>
        <source>%s, queued %s, %s</source>
        <translation>%s, en cola %s, %s</translation>
    </message>
    <message>
        <source>%s, %s, %s</source>
        <translation>%s, %s, %s</translation>
    </message>
    <message numerus="yes">
        <source>Send the message again to the %d recipients it did not reach?</source>
        <translation>
            <numerusform>¿Volver a enviar el mensaje al %d destinatario al que no llegó?</numerusform>
            <numerusform>¿Volver a enviar el mensaje a los %d destinatarios a los que no llegó?</numerusform>
        </translation>
    </message>
    <message>
        <source>Send the message again to the recipient it did not reach?</source>
        <translation>¿Volver a enviar el mensaje al destinatario al que no llegó?</translation>
    </message>
    <message numerus="yes">
        <source>%d recipients may have received it already (unconfirmed). Send it to them too?</source>
        <translation>
            <numerusform>Puede que %d destinatario ya lo haya recibido (sin confirmar). ¿Enviárselo también?</numerusform>
            <numerusform>Puede que %d destinatarios ya lo hayan recibido (sin confirmar). ¿Enviárselo también?</numerusform>
        </translation>
    </message>
    <message>
        <source>1 recipient may have received it already (unconfirmed). Send it to that recipient too?</source>
        <translation>Puede que 1 destinatario ya lo haya recibido (sin confirmar). ¿Enviárselo también a ese destinatario?</translation>
    </message>
    <message>
        <source>There is no recipient the message did not reach.</source>
        <translation>No hay ningún destinatario al que no llegara el mensaje.</translation>
    </message>
    <message>
        <source>Replace the message you are writing with this text?</source>
        <translation>¿Sustituir el mensaje que está escribiendo por este texto?</translation>
    </message>
    <message>
        <source>Delete this message from the history?</source>
        <translation>¿Eliminar este mensaje del historial?</translation>
    </message>
    <message>
        <source>This message is still being sent. It can be deleted once every recipient is done.</source>
        <translation>Este mensaje aún se está enviando. Se podrá eliminar cuando todos los destinatarios hayan terminado.</translation>
    </message>
    <message>
        <source>The history cannot be shown: %s</source>
        <translation>No se puede mostrar el historial: %s</translation>
    </message>
    <message>
        <source>The message could not be deleted: %s</source>
        <translation>No se pudo eliminar el mensaje: %s</translation>
    </message>
    <message>
        <source>the message store is damaged.</source>
        <translation>el almacén de mensajes está dañado.</translation>
    </message>
    <message>
        <source>the message store was written by a newer version; it is left as it is.</source>
        <translation>el almacén de mensajes lo escribió una versión más reciente; se deja como está.</translation>
    </message>
    <message>
        <source>another program is using the message store.</source>
        <translation>otro programa está usando el almacén de mensajes.</translation>
    </message>
    <message>
        <source>the message store cannot be read.</source>
        <translation>no se puede leer el almacén de mensajes.</translation>
    </message>
    <message>
        <source>This message is no longer in the history.</source>
        <translation>Este mensaje ya no está en el historial.</translation>
    </message>
    <message>
        <source>the disk is full.</source>
        <translation>el disco está lleno.</translation>
    </message>
    <message>
        <source>the application folder may not be written.</source>
        <translation>no se puede escribir en la carpeta de la aplicación.</translation>
    </message>
    <message>
        <source>it is not a regular file.</source>
        <translation>no es un archivo normal.</translation>
    </message>
    <message>
        <source>the file could not be read or written.</source>
        <translation>no se pudo leer o escribir el archivo.</translation>
    </message>
    <message>
        <source>it is too long.</source>
        <translation>es demasiado largo.</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contactos</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>VCardImport</name>
    <message>
        <source>Import contacts</source>
        <translation>Importar contactos</translation>
    </message>
    <message>
        <source>vCard &amp;file:</source>
        <translation>&amp;Archivo vCard:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>
Nothing was imported.</source>
        <translation>
No se ha importado nada.</translation>
    </message>
    <message>
        <source>
... and %1 more</source>
        <translation>
… y %1 más</translation>
    </message>
</context>
</TS>
